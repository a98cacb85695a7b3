/*
 * Supplies the steps from which the management gestures are built: finding the class's real paths,
 * checking a pupil's file, moving it without replacing another, wording a failure and adding to
 * the note. A caller first gets a Lieux and builds its paths from it. Moving and noting are
 * separate: the move returns an errno value while the note throws, and the caller is the one to
 * reverse a move whose note failed.
 */
#include "suivi/gestion/lieux.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cerrno>

#include "fichiers/files.h"
#include "fichiers/lock.h"
#include "progression/deplacements.h"
#include "progression/dossier.h"
#include "progression/format.h"
#include "progression/raisons.h"
#include "suivi/lecture/texte.h"

namespace suivi::gestion {

std::filesystem::path chemin(const QString& texte) {
    return std::filesystem::path(QFile::encodeName(texte).toStdString());
}

QString texte(const std::filesystem::path& chemin) {
    return QFile::decodeName(QByteArray::fromStdString(chemin.string()));
}

// Works on the text of the paths without reading the disk, so it can name a place the file has
// already left.
std::string Lieux::dansLaNote(const std::filesystem::path& fichier) const {
    return fichier.lexically_relative(note.parent_path()).generic_string();
}

std::optional<Lieux> lieux(const QString& dossier, QString* erreur) {
    std::error_code e;
    // Following links decides where the archive is: a link /home/a/classe to
    // /srv/Eleves/BoulesKOVA1 gives the parent /srv/Eleves, not /home/a. A folder that does not
    // exist sets `e` instead of throwing.
    const std::filesystem::path reel = std::filesystem::canonical(chemin(dossier), e);
    if (e || !std::filesystem::is_directory(reel, e)) {
        *erreur = QStringLiteral("Le dossier des élèves %1 n’existe pas.")
                      .arg(guillemets(QDir::toNativeSeparators(dossier)));
        return std::nullopt;
    }
    // Neither the archive nor the note has to exist yet; only their paths are set.
    const std::filesystem::path parent = reel.parent_path();
    return Lieux{reel, parent / progression::dossierArchives, parent / progression::nomNoteDuSuivi};
}

int deplacerSansRemplacer(const std::filesystem::path& de, const std::filesystem::path& vers) {
    if (::renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, vers.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // sshfs and some older systems know no such rename: a new name made only where there is
    // none, then the old one taken away, leaves the file in one place or both, never lost.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        return errno;
    }
    if (::link(de.c_str(), vers.c_str()) != 0) {
        return errno;
    }
    if (::unlink(de.c_str()) != 0) {
        // Saved first, because the unlink that takes the new name away again may change errno.
        const int erreur = errno;
        ::unlink(vers.c_str());
        return erreur;
    }
    return 0;
}

QString raisonDuDeplacement(int erreur, const std::filesystem::path& vers) {
    if (erreur == EEXIST || erreur == ENOTEMPTY) {
        return QStringLiteral("il y a déjà un fichier %1 dans %2, qui n’est pas remplacé.")
            .arg(guillemets(texte(vers.filename())),
                 guillemets(QDir::toNativeSeparators(texte(vers.parent_path()))));
    }
    if (erreur == EXDEV) {
        return QStringLiteral(
                   "%1 est sur un autre disque ou un autre partage que le dossier des "
                   "élèves : le fichier n’y est pas copié.")
            .arg(guillemets(QDir::toNativeSeparators(texte(vers.parent_path()))));
    }
    // Both can come from the fallback by link: a file system without hard links, or a file that
    // has reached its limit of them.
    if (erreur == EPERM || erreur == EMLINK) {
        return QStringLiteral(
            "ce disque ou ce partage ne sait pas déplacer un fichier sans risquer "
            "d’en remplacer un autre : rien n’est déplacé.");
    }
    return QString::fromStdString(progression::raisonSysteme(erreur)) + QLatin1Char('.');
}

// In UTC, so that the notes keep their order across a change of clock or time zone, as in
// "2026-09-01T08:00:00Z".
std::string maintenant() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

void noter(const Lieux& lieux, const std::vector<std::string>& lignes) {
    // Held from the read to the rewrite: a line added by another holder of the lock between the
    // two would otherwise be lost.
    const fichier::Verrou verrou(lieux.note.parent_path(), progression::nomNoteDuSuivi);
    const std::optional<std::string> contenu =
        fichier::lireSiPresent(lieux.note, nullptr, nullptr, true);
    // A note that does not exist yet starts with its header line.
    std::vector<std::string> tenues =
        contenu ? progression::lignes(*contenu)
                : std::vector<std::string>{progression::enteteNoteDuSuivi};
    tenues.insert(tenues.end(), lignes.begin(), lignes.end());
    fichier::remplacer(lieux.note, progression::contenu(tenues), [&] { verrou.verifier(); });
}

QString refusDuFichier(const std::filesystem::path& fichier, const QString& nom) {
    const std::string octets = QFile::encodeName(nom).toStdString();
    // The last test compares the encoded name with the bytes on disk. A file name in an old
    // encoding, where "é" is the single byte E9, is decoded for display but encodes back to C3 A9
    // in UTF-8, so it is refused here.
    if (!progression::nomFichierSimple(octets) || progression::fichierDuJeu(octets) ||
        fichier.filename() != octets) {
        return QStringLiteral("%1 n’est pas un nom d’élève.").arg(guillemets(nom));
    }
    if (progression::contientControle(octets)) {
        return QStringLiteral(
                   "le nom %1 contient un caractère de contrôle : changez-le d’abord "
                   "dans un gestionnaire de fichiers.")
            .arg(guillemets(nom));
    }
    struct stat infos {};
    // lstat looks at the link itself; stat would follow it and the test for a link below could not
    // succeed.
    if (::lstat(fichier.c_str(), &infos) != 0) {
        return QStringLiteral("il n’y a pas d’élève %1 dans %2.")
            .arg(guillemets(nom), guillemets(texte(fichier.parent_path())));
    }
    if (S_ISLNK(infos.st_mode)) {
        return QStringLiteral(
                   "%1 est un lien symbolique, que le suivi ne déplace pas : il mène "
                   "ailleurs, et ne mènerait plus au même endroit.")
            .arg(guillemets(nom));
    }
    if (!S_ISREG(infos.st_mode)) {
        return QStringLiteral("%1 n’est pas un simple fichier.").arg(guillemets(nom));
    }
    return {};
}

}  // namespace suivi::gestion
