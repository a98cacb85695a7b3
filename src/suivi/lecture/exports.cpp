/*
 * Writes an export so that a failure leaves the previous file in place, and words in French why a
 * write failed or is refused. ecrireFichier goes through a temporary file in the target's folder,
 * which takes the target's name only after its rights, its contents and its closing have all
 * succeeded. destinationRefusee is a separate check that ecrireFichier does not make, so a caller
 * has to ask it first.
 */
#include "suivi/lecture/exports.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>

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
    struct stat infos {};
    if (::stat(cible.constData(), &infos) == 0) {
        // The mask drops the file type from st_mode and keeps the permission bits, the special
        // ones included.
        return infos.st_mode & 07777;
    }
    // The mask can only be read by setting another, so it is put back at once. With a mask of 022,
    // a new file gets 0644.
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

// A write may take only part of the bytes, so the loop resumes after those already taken, and
// starts again when a signal interrupts it. Empty contents go straight to the flush.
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
        ecrits += n;
    }
    // Flushed before the caller renames, so that the final name does not come to stand for
    // contents not yet on disk.
    return ::fsync(d) == 0;
}

}  // namespace

// The likeliest causes are looked for in order, from the missing folder to the missing rights, and
// the system's own reason serves only when none of them fits.
QString raisonEchecEcriture(const QString& fichier, int erreur) {
    const QFileInfo info(fichier);
    const QString dossier = QDir::toNativeSeparators(info.absolutePath());
    if (!QFileInfo(info.absolutePath()).isDir()) {
        // Both names go in with a single call to arg, so that a "%2" inside a file name is not
        // taken for a place to fill.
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
// link is written through to the file it names.
bool ecrireFichier(const QString& fichier, const QByteArray& contenu, QString* erreur) {
    const QFileInfo info(fichier);
    // A link whose target is missing has no canonical path: its own path is used, and the rename
    // then replaces the link itself.
    const QString reel = info.isSymLink() && !info.canonicalFilePath().isEmpty()
                             ? info.canonicalFilePath()
                             : info.absoluteFilePath();
    const QByteArray cible = QFile::encodeName(reel);
    // The same folder means the same file system, which rename needs to replace the target in one
    // step.
    QByteArray temporaire = QFile::encodeName(QFileInfo(reel).absolutePath()) + "/." +
                            QFile::encodeName(QFileInfo(reel).fileName()) + ".XXXXXX";
    const int d = ::mkostemp(temporaire.data(), O_CLOEXEC);
    if (d < 0) {
        *erreur = raisonEchecEcriture(fichier, errno);
        return false;
    }
    // mkostemp creates the file for its owner alone, hence the rights set here.
    const bool ecrit = ::fchmod(d, droits(cible)) == 0 && toutEcrire(d, contenu);
    // Kept now because close may change errno.
    const int erreurEcriture = errno;
    const bool ferme = ::close(d) == 0;
    if (!ecrit || !ferme || ::rename(temporaire.constData(), cible.constData()) != 0) {
        const int cause = !ecrit ? erreurEcriture : errno;
        ::unlink(temporaire.constData());
        *erreur = QStringLiteral("Le fichier %1 n’a pas pu être écrit en entier : %2.")
                      .arg(guillemets(fichier), raison(cause, info.absolutePath()));
        return false;
    }
    return true;
}

QString destinationRefusee(const QString& fichier, const QString& dossierEleves) {
    const QString cible = QFileInfo(QFileInfo(fichier).absolutePath()).canonicalFilePath();
    const QString eleves = QFileInfo(dossierEleves).canonicalFilePath();
    // A pupil folder that does not exist has an empty canonical path; without this test it would
    // equal that of another missing folder. Only files directly in the folder are refused, not
    // those in its subfolders.
    if (eleves.isEmpty() || cible != eleves) {
        return {};
    }
    return QStringLiteral(
               "Le fichier %1 irait dans le dossier des élèves, où le jeu prend chaque "
               "fichier pour un élève. Choisissez un autre dossier.")
        .arg(guillemets(fichier));
}

}  // namespace suivi
