/*
 * Saves an export through QSaveFile, which writes a temporary file and puts it in place on commit,
 * and words the failures in French. When opening fails, raisonEchecEcriture inspects the path to
 * find a likely reason. destinationRefusee is a separate check for the caller to make before
 * writing.
 */
#include "suivi/exports.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "suivi/texte.h"

namespace suivi {

QString raisonEchecEcriture(const QString& fichier) {
    const QFileInfo info(fichier);
    const QString dossier = QDir::toNativeSeparators(info.absolutePath());
    // Goes before the rights test, which a missing folder would fail too.
    if (!QFileInfo(info.absolutePath()).isDir()) {
        return QStringLiteral("Le fichier %1 ne peut pas être créé : le dossier %2 n’existe pas.")
            .arg(guillemets(fichier), guillemets(dossier));
    }
    if (info.isDir()) {
        return QStringLiteral("%1 est un dossier, pas un fichier.").arg(guillemets(fichier));
    }
    // An existing file is tested as well as its folder; a new one is not, as isWritable() is false
    // for what does not exist.
    if (!QFileInfo(info.absolutePath()).isWritable() || (info.exists() && !info.isWritable())) {
        return QStringLiteral(
                   "Le fichier %1 ne peut pas être créé : vous n’avez pas le droit "
                   "d’écrire dans le dossier %2.")
            .arg(guillemets(fichier), guillemets(dossier));
    }
    return QStringLiteral("Le fichier %1 ne peut pas être créé.").arg(guillemets(fichier));
}

bool ecrireFichier(const QString& fichier, const QByteArray& contenu, QString* erreur) {
    QSaveFile sortie(fichier);
    if (!sortie.open(QIODevice::WriteOnly)) {
        *erreur = raisonEchecEcriture(fichier);
        return false;
    }
    // After a short write, commit() is not reached: `sortie` drops its temporary file when
    // destroyed, and a former file keeps its content.
    if (sortie.write(contenu) != contenu.size() || !sortie.commit()) {
        *erreur = QStringLiteral("Le fichier %1 n’a pas pu être écrit en entier (disque plein ?).")
                      .arg(guillemets(fichier));
        return false;
    }
    return true;
}

QString destinationRefusee(const QString& fichier, const QString& dossierEleves) {
    const QString cible = QFileInfo(QFileInfo(fichier).absolutePath()).canonicalFilePath();
    const QString eleves = QFileInfo(dossierEleves).canonicalFilePath();
    // An empty `eleves` means that the pupil folder does not exist, so nothing can land in it.
    if (eleves.isEmpty() || cible != eleves) {
        return {};
    }
    return QStringLiteral(
               "Le fichier %1 irait dans le dossier des élèves, où le jeu prend chaque "
               "fichier pour un élève. Choisissez un autre dossier.")
        .arg(guillemets(fichier));
}

}  // namespace suivi
