#include "fichiers/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "fichiers/error.h"
#include "fichiers/system_calls.h"
#include "fichiers/temporary_names.h"
#include "progression/raisons.h"

namespace fichier {
namespace {

std::function<void(Etape)>& observateurEtapes() {
    static std::function<void(Etape)> observateur;
    return observateur;
}

void etape(Etape e) {
    if (observateurEtapes()) {
        observateurEtapes()(e);
    }
}

std::string nomAffiche(const std::filesystem::path& chemin) {
    return "« " + chemin.filename().string() + " »";
}

[[noreturn]] void echec(const std::string& action, const std::filesystem::path& chemin,
                        int erreur) {
    throw Erreur("Impossible " + action + " le fichier " + nomAffiche(chemin) + " : " +
                 progression::raisonSysteme(erreur) + ".");
}

// The new file is the old one with new content: same mode, same owner and group where the
// system lets this user give them (a class shared by several accounts relies on both).
int reprendreDroits(int descripteur, const struct stat& ancien) {
    if (::fchown(descripteur, ancien.st_uid, ancien.st_gid) != 0) {
        [[maybe_unused]] const int groupeSeul =
            ::fchown(descripteur, static_cast<uid_t>(-1), ancien.st_gid);
    }
    return systeme().changerMode(descripteur, ancien.st_mode & 07777) == 0 ? 0 : errno;
}

}  // namespace

void passerEtape(Etape e) {
    etape(e);
}

Temporaire::Temporaire(const std::filesystem::path& dossier) {
    for (int essai = 0; essai < 100 && descripteur_ < 0; ++essai) {
        chemin_ = dossier / nomTemporaire();
        descripteur_ =
            systeme().ouvrir(chemin_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descripteur_ < 0 && errno != EEXIST) {
            break;
        }
    }
    erreur_ = descripteur_ < 0 ? errno : 0;
}

Temporaire::~Temporaire() {
    fermer();
    if (!garde_ && erreur_ == 0) {
        systeme().supprimer(chemin_.c_str());
    }
}

int Temporaire::fermer() {
    int erreur = 0;
    if (descripteur_ >= 0 && systeme().fermer(descripteur_) != 0) {
        erreur = errno;
    }
    descripteur_ = -1;
    return erreur;
}

namespace {

std::string natureDe(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "un dossier";
    }
    if (S_ISLNK(mode)) {
        return "un lien symbolique";
    }
    if (S_ISFIFO(mode)) {
        return "un tube nommé";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "un périphérique";
    }
    if (S_ISSOCK(mode)) {
        return "une socket";
    }
    return "un fichier spécial";
}

// A link is said to lead nowhere when what it names is not there.
std::string natureDuLien(const std::filesystem::path& chemin) {
    struct stat cible {};
    return ::stat(chemin.c_str(), &cible) == 0 ? "un lien symbolique"
                                               : "un lien symbolique qui ne mène à rien";
}

}  // namespace

int ouvrirFichierOrdinaire(const std::filesystem::path& chemin, int drapeaux, mode_t mode,
                           bool sansLien, std::string& nature) {
    nature.clear();
    // A share's client may answer that a file another computer has just made is not there: that
    // failed open makes it forget, and a second one asks the server.
    const int tousDrapeaux = drapeaux | O_NONBLOCK | O_CLOEXEC | (sansLien ? O_NOFOLLOW : 0);
    int descripteur = systeme().ouvrir(chemin.c_str(), tousDrapeaux, mode);
    if (descripteur < 0 && errno == ENOENT) {
        descripteur = systeme().ouvrir(chemin.c_str(), tousDrapeaux, mode);
    }
    if (descripteur < 0) {
        const int erreur = errno;
        struct stat lien {};
        if ((erreur == ENOENT || erreur == ELOOP) && ::lstat(chemin.c_str(), &lien) == 0 &&
            S_ISLNK(lien.st_mode)) {
            nature = natureDuLien(chemin);
        } else if (erreur == EISDIR) {
            nature = natureDe(S_IFDIR);
        }
        errno = erreur;
        return -1;
    }
    struct stat ouvert {};
    if (::fstat(descripteur, &ouvert) == 0 && !S_ISREG(ouvert.st_mode)) {
        systeme().fermer(descripteur);
        nature = natureDe(ouvert.st_mode);
        return -1;
    }
    return descripteur;
}

// A short write on a full disk is an error, not a success.
int ecrireTout(int descripteur, std::string_view contenu) {
    std::size_t ecrit = 0;
    while (ecrit < contenu.size()) {
        const ssize_t n =
            systeme().ecrire(descripteur, contenu.data() + ecrit, contenu.size() - ecrit);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            return ENOSPC;
        }
        ecrit += static_cast<std::size_t>(n);
    }
    return 0;
}

// A pupil's file may be a symbolic link to a class folder kept elsewhere: replacing the link by
// a plain file would leave its target behind, unchanged.
std::filesystem::path cheminReel(const std::filesystem::path& chemin) {
    constexpr int liensAuPlus = 40;  // as many as the system itself follows
    std::filesystem::path reel = chemin;
    for (int lien = 0; lien < liensAuPlus; ++lien) {
        std::error_code erreur;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(reel, erreur))) {
            return reel;
        }
        const std::filesystem::path cible = std::filesystem::read_symlink(reel, erreur);
        if (erreur) {
            echec("de suivre le lien vers", chemin, erreur.value());
        }
        reel = cible.is_absolute() ? cible : reel.parent_path() / cible;
    }
    echec("de suivre le lien vers", chemin, ELOOP);
}

namespace {

// Not blocking: a pipe put there in place of a pupil's file would hold the window for ever. A
// share's client may answer that a file another computer has just made is not there, from what
// it remembers of the folder: that failed open makes it forget, and a second one asks the
// server, as a recording's read does.
int ouvrirEnLecture(const std::filesystem::path& chemin) {
    int descripteur = systeme().ouvrir(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (descripteur < 0 && errno == ENOENT) {
        descripteur = systeme().ouvrir(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    }
    return descripteur;
}

}  // namespace

// Asked of the server: a network share's client may keep for a while a file that another
// computer removed, or not know yet of one it made.
bool eleveExiste(const std::filesystem::path& chemin) {
    const int descripteur = ouvrirEnLecture(chemin);
    if (descripteur < 0) {
        if (errno == ENOENT) {
            return false;
        }
        std::error_code erreur;
        const auto statut = std::filesystem::status(chemin, erreur);
        return std::filesystem::exists(statut) && !std::filesystem::is_directory(statut);
    }
    struct stat etat {};
    const bool fichier = ::fstat(descripteur, &etat) == 0 && !S_ISDIR(etat.st_mode);
    systeme().fermer(descripteur);
    return fichier;
}

namespace {

// The file's size as the server has it: a network share's client may remember an older, shorter
// file, and a read would then stop cleanly at its old end. Nothing where the system cannot say.
std::optional<std::size_t> tailleFraiche(int descripteur, struct timespec* modification) {
    struct statx etat {};
    if (systeme().etatFrais(descripteur, &etat) != 0 || !(etat.stx_mask & STATX_SIZE)) {
        return std::nullopt;
    }
    if (modification != nullptr && (etat.stx_mask & STATX_MTIME)) {
        modification->tv_sec = etat.stx_mtime.tv_sec;
        modification->tv_nsec = etat.stx_mtime.tv_nsec;
    }
    return static_cast<std::size_t>(etat.stx_size);
}

std::size_t tailleConnue(int descripteur) {
    struct stat etat {};
    return ::fstat(descripteur, &etat) == 0 && etat.st_size > 0
               ? static_cast<std::size_t>(etat.st_size)
               : 0;
}

// Whether the file is on a network share, or one mounted through FUSE (sshfs, the file
// manager's network places): there this computer may keep an older copy of a file another
// computer replaced, and serve it, its end padded with zeros, under the server's newer size.
bool surUnPartage(int descripteur) {
    constexpr decltype(statfs::f_type) fuse = 0x65735546, nfs = 0x6969, cifs = 0xFF534D42,
                                       smb2 = 0xFE534D42, smb = 0x517B;
    struct statfs etat {};
    if (::fstatfs(descripteur, &etat) != 0) {
        return false;
    }
    const auto type = etat.f_type;
    return type == fuse || type == nfs || type == cifs || type == smb2 || type == smb;
}

// On FUSE (sshfs), the client may answer even a forced statx from a cache of its own, kept
// while its other writes run, in this folder or another, and the kernel then stops every read
// at that older size, at a line end. A direct read goes to the server for every byte asked.
bool lireEnDirect(int descripteur) {
    constexpr decltype(statfs::f_type) fuse = 0x65735546;
    struct statfs etat {};
    if (::fstatfs(descripteur, &etat) != 0 || etat.f_type != fuse) {
        return false;
    }
    const int drapeaux = ::fcntl(descripteur, F_GETFL);
    return drapeaux >= 0 && ::fcntl(descripteur, F_SETFL, drapeaux | O_DIRECT) == 0;
}

// A direct read past the size the kernel believes gives nothing: the whole file is asked in
// one read from its start, again with more room while it fills all there is.
int lireEnUneFois(int descripteur, std::string& contenu, std::size_t taille) {
    std::size_t place = std::max<std::size_t>(2 * taille, 64 * 1024);
    for (;;) {
        contenu.assign(place, '\0');
        if (::lseek(descripteur, 0, SEEK_SET) != 0) {
            return errno;
        }
        ssize_t n = -1;
        do {
            n = systeme().lire(descripteur, contenu.data(), place);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            contenu.clear();
            return errno;
        }
        if (static_cast<std::size_t>(n) < place) {
            contenu.resize(static_cast<std::size_t>(n));
            return 0;
        }
        place *= 2;
    }
}

// Every byte up to the end of the open file, or the reason why not.
int lireJusquAuBout(int descripteur, std::string& contenu, std::size_t taille) {
    // Read straight into a string of the file's size: growing it by pieces would copy it and
    // touch fresh memory at every step. A file that grows meanwhile is read to its end all
    // the same.
    contenu.assign(taille + 1, '\0');
    std::size_t lu = 0;
    for (;;) {
        if (lu == contenu.size()) {
            contenu.resize(contenu.size() * 2);
        }
        const ssize_t n = systeme().lire(descripteur, contenu.data() + lu, contenu.size() - lu);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            contenu.resize(lu);
            return n < 0 ? errno : 0;
        }
        lu += static_cast<std::size_t>(n);
    }
}

}  // namespace

bool Identite::operator==(const Identite& autre) const {
    return present == autre.present && appareil == autre.appareil &&
           (surFuse || autre.surFuse || inode == autre.inode) && taille == autre.taille &&
           modification.tv_sec == autre.modification.tv_sec &&
           modification.tv_nsec == autre.modification.tv_nsec;
}

namespace {

// Asked of the server where the system can (a share's client may otherwise answer from what
// it remembers); `descripteur` the open file, or AT_FDCWD and `chemin`.
Identite identiteDe(int descripteur, const char* chemin) {
    Identite identite;
    struct statx etat {};
    const int drapeaux = (descripteur == AT_FDCWD ? 0 : AT_EMPTY_PATH) | AT_STATX_FORCE_SYNC;
    if (::statx(descripteur, chemin, drapeaux, STATX_INO | STATX_SIZE | STATX_MTIME, &etat) != 0) {
        return identite;
    }
    constexpr decltype(statfs::f_type) fuse = 0x65735546;
    struct statfs montage {};
    identite.present = true;
    identite.surFuse = (descripteur == AT_FDCWD ? ::statfs(chemin, &montage)
                                                : ::fstatfs(descripteur, &montage)) == 0 &&
                       montage.f_type == fuse;
    identite.appareil = makedev(etat.stx_dev_major, etat.stx_dev_minor);
    identite.inode = etat.stx_ino;
    identite.taille = etat.stx_size;
    identite.modification.tv_sec = etat.stx_mtime.tv_sec;
    identite.modification.tv_nsec = etat.stx_mtime.tv_nsec;
    return identite;
}

}  // namespace

Identite identiteActuelle(const std::filesystem::path& chemin) {
    return identiteDe(AT_FDCWD, chemin.c_str());
}

std::optional<std::string> lireSiPresent(const std::filesystem::path& chemin,
                                         struct timespec* modification, Identite* lu,
                                         bool sansLien) {
    std::string nature;
    const int descripteur = ouvrirFichierOrdinaire(chemin, O_RDONLY, 0, sansLien, nature);
    if (!nature.empty()) {
        throw PasUnFichier("Impossible de lire le fichier " + nomAffiche(chemin) + " : c'est " +
                               nature + ", pas un fichier.",
                           nature);
    }
    if (descripteur < 0) {
        if (errno == ENOENT) {
            if (lu != nullptr) {
                *lu = Identite{};
            }
            return std::nullopt;
        }
        echec("d'ouvrir", chemin, errno);
    }
    constexpr int essais = 5;
    const bool partage = surUnPartage(descripteur);
    const bool direct = partage && lireEnDirect(descripteur);
    std::string contenu;
    int erreur = 0;
    for (int essai = 0; essai < essais; ++essai) {
        const std::optional<std::size_t> taille = tailleFraiche(descripteur, modification);
        if (essai > 0 && ::lseek(descripteur, 0, SEEK_SET) != 0) {
            erreur = errno;
            break;
        }
        // What this computer keeps of the file is dropped, so that the read reaches the server.
        if (partage || essai > 0) {
            ::posix_fadvise(descripteur, 0, 0, POSIX_FADV_DONTNEED);
        }
        const std::size_t attendue = taille.value_or(tailleConnue(descripteur));
        erreur = direct ? lireEnUneFois(descripteur, contenu, attendue)
                        : lireJusquAuBout(descripteur, contenu, attendue);
        if (erreur != 0 || !taille) {
            break;
        }
        // Short of the server's size, the client served an older copy: read it again. Zeros,
        // which the game never writes, may be an older copy's padded end: read it again too,
        // and keep them only if they are still there at the last try. A direct read shorter
        // than the size said is the server's file, cut meanwhile, once the size says so at
        // every try: the size may be the client's memory of a longer file.
        const bool derniere = essai == essais - 1;
        if (contenu.size() < *taille && !(direct && derniere)) {
            erreur = EIO;
        } else if (contenu.find('\0') == std::string::npos || derniere) {
            break;
        }
    }
    if (lu != nullptr) {
        *lu = identiteDe(descripteur, "");
    }
    systeme().fermer(descripteur);
    if (erreur != 0) {
        echec("de lire", chemin, erreur);
    }
    return contenu;
}

std::string lire(const std::filesystem::path& chemin) {
    std::optional<std::string> contenu = lireSiPresent(chemin);
    if (!contenu) {
        echec("d'ouvrir", chemin, ENOENT);
    }
    return std::move(*contenu);
}

void remplacer(const std::filesystem::path& chemin, const std::string& contenu,
               const std::function<void()>& avantRenommage,
               const std::function<void()>& apresRenommage) {
    const std::filesystem::path reel = cheminReel(chemin);
    const std::filesystem::path dossier = reel.parent_path();
    // Writing in place would fail on a file this user may not write: so does the rename.
    struct stat ancien {};
    const bool existe = ::stat(reel.c_str(), &ancien) == 0;
    if (existe && ::faccessat(AT_FDCWD, reel.c_str(), W_OK, AT_EACCESS) != 0) {
        echec("d'écrire", chemin, errno);
    }
    Temporaire temporaire(dossier);
    if (temporaire.descripteur() < 0) {
        echec("de créer", chemin, temporaire.erreur());
    }
    if (const int erreur = ecrireTout(temporaire.descripteur(), contenu)) {
        echec("d'écrire", chemin, erreur);
    }
    etape(Etape::TemporaireEcrit);
    if (existe) {
        if (const int erreur = reprendreDroits(temporaire.descripteur(), ancien)) {
            echec("d'écrire", chemin, erreur);
        }
    }
    if (systeme().synchroniser(temporaire.descripteur()) != 0) {
        echec("d'écrire", chemin, errno);
    }
    if (const int erreur = temporaire.fermer()) {
        echec("d'écrire", chemin, erreur);
    }
    etape(Etape::TemporaireSynchronise);
    etape(Etape::AvantRenommage);
    if (avantRenommage) {
        avantRenommage();
    }
    if (systeme().renommer(temporaire.chemin().c_str(), reel.c_str()) != 0) {
        echec("de remplacer", chemin, errno);
    }
    temporaire.garder();
    etape(Etape::ApresRenommage);
    if (apresRenommage) {
        apresRenommage();
    }
    // The new name lasts only once the folder itself is on disk.
    const int descripteurDossier =
        systeme().ouvrir(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (descripteurDossier >= 0) {
        systeme().synchroniser(descripteurDossier);
        systeme().fermer(descripteurDossier);
    }
}

void observerEtapes(std::function<void(Etape)> observateur) {
    observateurEtapes() = std::move(observateur);
}

}  // namespace fichier
