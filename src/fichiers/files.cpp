#include "fichiers/files.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <system_error>

#include "fichiers/error.h"
#include "fichiers/lock.h"
#include "fichiers/system_calls.h"
#include "fichiers/temporary_names.h"
#include "progression/raisons.h"

namespace fichier {
namespace {

// The mounts the layer treats apart, as statfs names them.
using TypeDeMontage = decltype(statfs::f_type);
constexpr TypeDeMontage montageFuse = 0x65735546;
constexpr TypeDeMontage montageNfs = 0x6969;

bool montageSamba(TypeDeMontage type) {
    return type == 0xFF534D42 || type == 0xFE534D42 || type == 0x517B;  // cifs, smb2, smb
}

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
    // A Samba server refuses to let another computer replace a file held open, even for a
    // look: where a forced statx reaches the server, the file is not opened. FUSE (sshfs)
    // answers that from a cache of its own; a name not found is asked again by an open.
    struct statx vu {};
    struct statfs montage {};
    if (::statx(AT_FDCWD, chemin.c_str(), AT_STATX_FORCE_SYNC, STATX_TYPE, &vu) == 0 &&
        ::statfs(chemin.c_str(), &montage) == 0 && montage.f_type != montageFuse) {
        return !S_ISDIR(vu.stx_mode);
    }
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
    struct statfs etat {};
    if (::fstatfs(descripteur, &etat) != 0) {
        return false;
    }
    const auto type = etat.f_type;
    return type == montageFuse || type == montageNfs || montageSamba(type);
}

// On FUSE (sshfs), the client may answer even a forced statx from a cache of its own, kept
// while its other writes run, in this folder or another, and the kernel then stops every read
// at that older size, at a line end. A direct read goes to the server for every byte asked.
bool lireEnDirect(int descripteur) {
    struct statfs etat {};
    if (::fstatfs(descripteur, &etat) != 0 || etat.f_type != montageFuse) {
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
    struct statfs montage {};
    identite.present = true;
    identite.surFuse = (descripteur == AT_FDCWD ? ::statfs(chemin, &montage)
                                                : ::fstatfs(descripteur, &montage)) == 0 &&
                       montage.f_type == montageFuse;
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
    std::string contenu;
    const int erreur = lireOuvert(descripteur, contenu, modification);
    if (lu != nullptr) {
        *lu = identiteDe(descripteur, "");
    }
    systeme().fermer(descripteur);
    if (erreur != 0) {
        echec("de lire", chemin, erreur);
    }
    return contenu;
}

int lireOuvert(int descripteur, std::string& contenu, struct timespec* modification) {
    constexpr int essais = 5;
    const bool partage = surUnPartage(descripteur);
    const bool direct = partage && lireEnDirect(descripteur);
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
    return erreur;
}

int etatActuel(int dossier, const char* nom, struct stat& etat) {
    struct statx frais {};
    if (::statx(dossier, nom, AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &frais) != 0) {
        return errno;
    }
    etat = {};
    etat.st_dev = makedev(frais.stx_dev_major, frais.stx_dev_minor);
    etat.st_ino = frais.stx_ino;
    etat.st_mode = frais.stx_mode;
    etat.st_nlink = frais.stx_nlink;
    etat.st_uid = frais.stx_uid;
    etat.st_gid = frais.stx_gid;
    etat.st_rdev = makedev(frais.stx_rdev_major, frais.stx_rdev_minor);
    etat.st_size = static_cast<off_t>(frais.stx_size);
    etat.st_blksize = static_cast<blksize_t>(frais.stx_blksize);
    etat.st_blocks = static_cast<blkcnt_t>(frais.stx_blocks);
    etat.st_atim = {frais.stx_atime.tv_sec, frais.stx_atime.tv_nsec};
    etat.st_mtim = {frais.stx_mtime.tv_sec, frais.stx_mtime.tv_nsec};
    etat.st_ctim = {frais.stx_ctime.tv_sec, frais.stx_ctime.tv_nsec};
    return 0;
}

std::string lire(const std::filesystem::path& chemin) {
    std::optional<std::string> contenu = lireSiPresent(chemin);
    if (!contenu) {
        echec("d'ouvrir", chemin, ENOENT);
    }
    return std::move(*contenu);
}

namespace {

using Cause = EchecEcriture::Cause;

[[noreturn]] void echecEcriture(Cause cause, const std::string& action,
                                const std::filesystem::path& chemin, int erreur) {
    throw EchecEcriture("Impossible " + action + " le fichier " + nomAffiche(chemin) + " : " +
                            progression::raisonSysteme(erreur) + ".",
                        cause, erreur);
}

bool surSamba(const std::filesystem::path& dossier) {
    struct statfs etat {};
    return ::statfs(dossier.c_str(), &etat) == 0 && montageSamba(etat.f_type);
}

// A Samba or Windows server refuses to replace a file that any computer holds open, be it for
// a moment (the teachers' view reading it, another seat looking the pupil up), and Linux's
// client then removes the file it was to replace: it goes once the reader closes it. The new
// copy holds all the old one did, and takes the name as soon as the server frees it, waited
// for as long as a game waits for another's write. Elsewhere a refused rename leaves the old
// file in place and fails at once. errno: the last refusal's.
bool renommerQuandLeNomSeLibere(const std::filesystem::path& temporaire,
                                const std::filesystem::path& reel, int erreur) {
    using namespace std::chrono_literals;
    const bool samba = (erreur == EACCES || erreur == EBUSY) && surSamba(reel.parent_path());
    const auto limite = systeme().maintenant() + Verrou::attenteMaximale;
    for (std::chrono::microseconds pause = 1ms;;
         pause = std::min<std::chrono::microseconds>(2 * pause, 100ms)) {
        if ((!samba && identiteActuelle(reel).present) || systeme().maintenant() >= limite) {
            errno = erreur;
            return false;
        }
        systeme().patienter(pause);
        if (systeme().renommer(temporaire.c_str(), reel.c_str()) == 0) {
            return true;
        }
        erreur = errno;
    }
}

// `chemin` as its caller named it, `reel` the file replaced. Writing in place would fail on a
// file this user may not write: with `droitsDuFichier`, so does the rename.
void remplacerEn(const std::filesystem::path& chemin, const std::filesystem::path& reel,
                 std::string_view contenu, bool droitsDuFichier,
                 const std::function<void()>& avantRenommage,
                 const std::function<void()>& apresRenommage) {
    const std::filesystem::path dossier = reel.parent_path();
    struct stat ancien {};
    const bool existe = ::stat(reel.c_str(), &ancien) == 0;
    if (droitsDuFichier && existe && ::faccessat(AT_FDCWD, reel.c_str(), W_OK, AT_EACCESS) != 0) {
        echecEcriture(Cause::CreationRefusee, "d'écrire", chemin, errno);
    }
    Temporaire temporaire(dossier);
    if (temporaire.descripteur() < 0) {
        echecEcriture(Cause::CreationRefusee, "de créer", chemin, temporaire.erreur());
    }
    if (const int erreur = ecrireTout(temporaire.descripteur(), contenu)) {
        echecEcriture(Cause::EcritureInterrompue, "d'écrire", chemin, erreur);
    }
    etape(Etape::TemporaireEcrit);
    if (existe) {
        if (const int erreur = reprendreDroits(temporaire.descripteur(), ancien)) {
            echecEcriture(Cause::EcritureInterrompue, "d'écrire", chemin, erreur);
        }
    }
    if (systeme().synchroniser(temporaire.descripteur()) != 0) {
        echecEcriture(Cause::EcritureInterrompue, "d'écrire", chemin, errno);
    }
    if (const int erreur = temporaire.fermer()) {
        echecEcriture(Cause::EcritureInterrompue, "d'écrire", chemin, erreur);
    }
    etape(Etape::TemporaireSynchronise);
    etape(Etape::AvantRenommage);
    if (avantRenommage) {
        avantRenommage();
    }
    if (systeme().renommer(temporaire.chemin().c_str(), reel.c_str()) != 0 &&
        !renommerQuandLeNomSeLibere(temporaire.chemin(), reel, errno)) {
        // The temporary name is short: a name too long for the folder is refused only here.
        const int erreur = errno;
        echecEcriture(erreur == ENAMETOOLONG ? Cause::CreationRefusee : Cause::EcritureInterrompue,
                      "de remplacer", chemin, erreur);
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

// A socket file is written by connecting to it, as a stream or as datagrams.
int connecter(const std::filesystem::path& chemin) {
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const std::string& nom = chemin.native();
    if (nom.size() >= sizeof adresse.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(adresse.sun_path, nom.data(), nom.size());
    for (const int type : {SOCK_STREAM, SOCK_DGRAM}) {
        const int d = ::socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
        if (d < 0) {
            return -1;
        }
        if (::connect(d, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0) {
            return d;
        }
        const int cause = errno;
        ::close(d);
        errno = cause;
        if (cause != EPROTOTYPE) {
            return -1;
        }
    }
    return -1;
}

// The program's own output or error named by a path (/dev/stdout, /dev/fd/1): that output,
// which cannot always be opened again (a socket).
int sortieDuProgramme(const struct stat& etat) {
    for (const int d : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat sortie {};
        if (::fstat(d, &sortie) == 0 && sortie.st_dev == etat.st_dev &&
            sortie.st_ino == etat.st_ino) {
            return d;
        }
    }
    return -1;
}

// A pipe, a socket, a terminal or a device that reads what it is given. Opened as its reader
// expects, waiting for one on a pipe: the user named it.
void ecrireDedans(const std::filesystem::path& chemin, const struct stat& etat,
                  std::string_view contenu) {
    const int sortie = sortieDuProgramme(etat);
    int d = sortie;
    if (d < 0) {
        d = S_ISSOCK(etat.st_mode)
                ? connecter(chemin)
                : systeme().ouvrir(chemin.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC, 0);
    }
    if (d < 0) {
        echecEcriture(Cause::OuvertureRefusee, "d'ouvrir", chemin, errno);
    }
    const int erreur = ecrireTout(d, contenu);
    const int fermeture = sortie >= 0 || systeme().fermer(d) == 0 ? 0 : errno;
    if (erreur != 0 || fermeture != 0) {
        echecEcriture(Cause::RecuEnPartie, "d'écrire dans", chemin,
                      erreur != 0 ? erreur : fermeture);
    }
}

// Where an export's link leads, if it leads to something; else the link itself, replaced.
std::filesystem::path cibleDExport(const std::filesystem::path& chemin) {
    std::error_code erreur;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(chemin, erreur))) {
        std::filesystem::path reel = std::filesystem::canonical(chemin, erreur);
        if (!erreur) {
            return reel;
        }
    }
    const std::filesystem::path absolu = std::filesystem::absolute(chemin, erreur);
    return erreur ? chemin : absolu.lexically_normal();
}

}  // namespace

void remplacer(const std::filesystem::path& chemin, std::string_view contenu,
               const std::function<void()>& avantRenommage,
               const std::function<void()>& apresRenommage) {
    remplacerEn(chemin, cheminReel(chemin), contenu, true, avantRenommage, apresRenommage);
}

void ecrire(const std::filesystem::path& chemin, std::string_view contenu, Cible cible) {
    if (cible == Cible::FichierEleve) {
        remplacer(chemin, contenu);
        return;
    }
    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) == 0 && !S_ISREG(etat.st_mode)) {
        if (S_ISDIR(etat.st_mode)) {
            throw EchecEcriture("Impossible d'écrire le fichier " + nomAffiche(chemin) +
                                    " : c'est un dossier, pas un fichier.",
                                Cause::Dossier, EISDIR);
        }
        if (S_ISBLK(etat.st_mode)) {
            throw EchecEcriture("Impossible d'écrire le fichier " + nomAffiche(chemin) +
                                    " : c'est un disque, pas un fichier.",
                                Cause::Disque, 0);
        }
        ecrireDedans(chemin, etat, contenu);
        return;
    }
    remplacerEn(chemin, cibleDExport(chemin), contenu, false, {}, {});
}

void observerEtapes(std::function<void(Etape)> observateur) {
    observateurEtapes() = std::move(observateur);
}

}  // namespace fichier
