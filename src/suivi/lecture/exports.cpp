/*
 * Writes an export to the path the user gave, and words in French why it failed or why a place is
 * refused. A plain or new file is replaced in one step through a temporary file, while a pipe, a
 * socket or a device gets the bytes directly. The two checks at the end compare real paths with
 * the pupil folder and return an empty string when the place is accepted; ecrireFichier does not
 * call them, so that is up to its caller.
 */
#include "suivi/lecture/exports.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "progression/raisons.h"
#include "suivi/lecture/texte.h"

namespace suivi {
namespace {

QString raison(int erreur, const QString& dossier) {
    // Asked to create a file in a folder that exists, /proc or /sys answer that there is none.
    if (erreur == ENOENT && QFileInfo(dossier).isDir()) {
        return QStringLiteral("le dossier %1 n’accepte pas de nouveau fichier")
            .arg(guillemets(QDir::toNativeSeparators(dossier)));
    }
    return QString::fromStdString(progression::raisonSysteme(erreur));
}

// A new file gets the rights any program gives one; a file written over keeps its own.
mode_t droits(const QByteArray& cible) {
    // A failed stat is taken as a file that does not exist yet.
    struct stat infos {};
    if (::stat(cible.constData(), &infos) == 0) {
        return infos.st_mode & 07777;
    }
    // umask can only be read by setting it, hence the second call that puts it back. With a mask
    // of 022 a new file gets 0666 & ~022 = 0644.
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

// Returns false with errno set by the write that failed; what was written before it stays written.
bool toutEcrire(int d, const QByteArray& contenu) {
    qsizetype ecrits = 0;
    while (ecrits < contenu.size()) {
        const ssize_t n = ::write(d, contenu.constData() + ecrits,
                                  static_cast<std::size_t>(contenu.size() - ecrits));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        // write may take only part of what it is given, as a pipe can: the next turn goes on from
        // there.
        ecrits += n;
    }
    return true;
}

// A socket file is written by connecting to it, as a stream or as datagrams.
int connecter(const QByteArray& chemin) {
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // The path needs room for its final zero byte, which the zeroed structure supplies: a path
    // that fills sun_path exactly is already too long.
    if (chemin.size() >= static_cast<qsizetype>(sizeof adresse.sun_path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(adresse.sun_path, chemin.constData(), static_cast<std::size_t>(chemin.size()));
    for (const int type : {SOCK_STREAM, SOCK_DGRAM}) {
        const int d = ::socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
        if (d < 0) {
            return -1;
        }
        if (::connect(d, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0) {
            return d;
        }
        // close may change errno, which the caller turns into its message.
        const int cause = errno;
        ::close(d);
        errno = cause;
        // EPROTOTYPE means the socket is of the other type, so the next one is tried. Another
        // cause would be the same for both and ends the search.
        if (cause != EPROTOTYPE) {
            return -1;
        }
    }
    return -1;
}

// The program's own output or error named by a path (/dev/stdout, /dev/fd/1): that output,
// which cannot always be opened again (a socket).
int sortieDuProgramme(const struct stat& infos) {
    for (const int d : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat sortie {};
        // Device and inode together identify a file, whatever path led to it.
        if (::fstat(d, &sortie) == 0 && sortie.st_dev == infos.st_dev &&
            sortie.st_ino == infos.st_ino) {
            return d;
        }
    }
    return -1;
}

// A pipe, a socket, a terminal or a device that reads what it is given: written into, never
// replaced by a file.
bool ecrireDedans(const QString& fichier, const QByteArray& chemin, const struct stat& infos,
                  const QByteArray& contenu, QString* erreur) {
    // `infos` must be the state of `chemin` itself, since it decides both whether this is the
    // program's own output and how to open it.
    const int sortie = sortieDuProgramme(infos);
    int d = sortie;
    if (d < 0) {
        // O_NOCTTY keeps a terminal written to from becoming the program's controlling terminal.
        d = S_ISSOCK(infos.st_mode) ? connecter(chemin)
                                    : ::open(chemin.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    }
    if (d < 0) {
        *erreur = QStringLiteral("%1 ne peut pas être ouvert pour y écrire : %2.")
                      .arg(guillemets(fichier),
                           QString::fromStdString(progression::raisonSysteme(errno)));
        return false;
    }
    const bool ecrit = toutEcrire(d, contenu);
    const int cause = errno;
    // The program's own output is left open for whatever it still has to write. A descriptor
    // opened here is closed even after a failed write, which is why that write's errno was kept
    // first.
    const bool ferme = sortie >= 0 || ::close(d) == 0;
    if (!ecrit || !ferme) {
        *erreur =
            QStringLiteral("%1 n’a pas reçu l’export en entier : %2.")
                .arg(guillemets(fichier),
                     QString::fromStdString(progression::raisonSysteme(!ecrit ? cause : errno)));
        return false;
    }
    return true;
}

}  // namespace

// Looks at the disk after the failure, from the most telling cause to the least: missing folder,
// folder in the file's place, missing rights. `erreur` is used only when none of these explains
// it.
QString raisonEchecEcriture(const QString& fichier, int erreur) {
    const QFileInfo info(fichier);
    const QString dossier = QDir::toNativeSeparators(info.absolutePath());
    if (!QFileInfo(info.absolutePath()).isDir()) {
        return QStringLiteral("Le fichier %1 ne peut pas être créé : le dossier %2 n’existe pas.")
            .arg(guillemets(fichier), guillemets(dossier));
    }
    if (info.isDir()) {
        return QStringLiteral("%1 est un dossier, pas un fichier.").arg(guillemets(fichier));
    }
    if (!QFileInfo(info.absolutePath()).isWritable() || (info.exists() && !info.isWritable())) {
        return QStringLiteral(
                   "Le fichier %1 ne peut pas être créé : vous n’avez pas le droit "
                   "d’écrire dans le dossier %2.")
            .arg(guillemets(fichier), guillemets(dossier));
    }
    return QStringLiteral("Le fichier %1 ne peut pas être créé : %2.")
        .arg(guillemets(fichier), raison(erreur, info.absolutePath()));
}

// The whole file or nothing: a file beside it, written and flushed, then renamed over it. A
// link is written through to the file it names. What is no plain file is written into, or
// refused: a disk or a folder.
bool ecrireFichier(const QString& fichier, const QByteArray& contenu, QString* erreur) {
    const QByteArray chemin = QFile::encodeName(fichier);
    struct stat infos {};
    // stat follows links, so a link to a device is treated as the device. When nothing is there
    // yet stat fails, and the path is handled as a new file.
    if (::stat(chemin.constData(), &infos) == 0 && !S_ISREG(infos.st_mode)) {
        if (S_ISDIR(infos.st_mode)) {
            *erreur = QStringLiteral("%1 est un dossier, pas un fichier.").arg(guillemets(fichier));
            return false;
        }
        if (S_ISBLK(infos.st_mode)) {
            *erreur =
                QStringLiteral("%1 est un disque, pas un fichier : un export n’y est jamais écrit.")
                    .arg(guillemets(fichier));
            return false;
        }
        return ecrireDedans(fichier, chemin, infos, contenu, erreur);
    }
    const QFileInfo info(fichier);
    // Renaming over a link would replace the link, so the file it leads to is taken instead. A
    // link that leads nowhere has no canonical path, and its own path is used.
    const QString reel = info.isSymLink() && !info.canonicalFilePath().isEmpty()
                             ? info.canonicalFilePath()
                             : info.absoluteFilePath();
    const QByteArray cible = QFile::encodeName(reel);
    // The temporary file lies in the target's own folder because rename cannot cross file systems.
    // mkostemp replaces the six X in place, so `temporaire` holds the real name afterwards.
    QByteArray temporaire = QFile::encodeName(QFileInfo(reel).absolutePath()) + "/." +
                            QFile::encodeName(QFileInfo(reel).fileName()) + ".XXXXXX";
    const int d = ::mkostemp(temporaire.data(), O_CLOEXEC);
    if (d < 0) {
        *erreur = raisonEchecEcriture(fichier, errno);
        return false;
    }
    // mkostemp creates the file readable by its owner alone, so the rights are set here. The flush
    // comes before the rename, so that the final name is not given to contents the disk has yet to
    // receive.
    const bool ecrit = ::fchmod(d, droits(cible)) == 0 && toutEcrire(d, contenu) && ::fsync(d) == 0;
    const int erreurEcriture = errno;
    const bool ferme = ::close(d) == 0;
    // The order of the tests matters: the rename is tried only once writing and closing have
    // succeeded, so a failure before it leaves the old file as it was.
    if (!ecrit || !ferme || ::rename(temporaire.constData(), cible.constData()) != 0) {
        // Taken before unlink, which may change errno. After a failed write, close has already
        // run, hence the value kept earlier.
        const int cause = !ecrit ? erreurEcriture : errno;
        ::unlink(temporaire.constData());
        *erreur = QStringLiteral("Le fichier %1 n’a pas pu être écrit en entier : %2.")
                      .arg(guillemets(fichier), raison(cause, info.absolutePath()));
        return false;
    }
    return true;
}

QString destinationRefusee(const QString& fichier, const QString& dossierEleves) {
    // The folder is resolved, not the file, which need not exist yet; a link to the pupil folder
    // is thus recognised.
    const QString cible = QFileInfo(QFileInfo(fichier).absolutePath()).canonicalFilePath();
    const QString eleves = QFileInfo(dossierEleves).canonicalFilePath();
    // Without the first test, two folders that do not exist would both give an empty path and pass
    // for the same one.
    if (eleves.isEmpty() || cible != eleves) {
        return {};
    }
    return QStringLiteral(
               "Le fichier %1 irait dans le dossier des élèves, où le jeu prend chaque "
               "fichier pour un élève. Choisissez un autre dossier.")
        .arg(guillemets(fichier));
}

QString dossierDeSortieRefuse(const QString& dossier, const QString& dossierEleves) {
    // A folder not made yet lies where its nearest existing parent does.
    QString existant = QFileInfo(dossier).absoluteFilePath();
    // For /home/a/x/y where only /home/a exists, this stops at /home/a. The root is its own
    // parent, which ends the loop in any case.
    while (!QFileInfo::exists(existant) && QFileInfo(existant).absolutePath() != existant) {
        existant = QFileInfo(existant).absolutePath();
    }
    const QString cible = QFileInfo(existant).canonicalFilePath();
    const QString eleves = QFileInfo(dossierEleves).canonicalFilePath();
    // Folders below the pupil folder are refused too, unlike in destinationRefusee. The added
    // slash keeps a neighbour such as /a/Eleves2 from counting as inside /a/Eleves.
    if (eleves.isEmpty() || cible.isEmpty() ||
        (cible != eleves && !cible.startsWith(eleves + QLatin1Char('/')))) {
        return {};
    }
    return QStringLiteral(
               "Le dossier %1 est dans le dossier des élèves, où le jeu prend chaque fichier "
               "pour un élève. Choisissez un autre dossier.")
        .arg(guillemets(QDir::toNativeSeparators(dossier)));
}

}  // namespace suivi
