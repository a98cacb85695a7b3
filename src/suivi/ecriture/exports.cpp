/*
 * Writes an export through the file layer and, when that fails, leaves a French sentence for the
 * user. ecrireFichier catches what the layer throws, messageDEchec picks the sentence by cause,
 * and a refused creation goes on to raisonEchecEcriture, which looks at the path again to say what
 * stands in the way. The two refusal functions work before any writing: they compare a destination
 * with the pupil folder and return an empty string when it may be used. ecrireFichier does not
 * consult them, so its caller has to. Nothing is kept between calls.
 */
#include "suivi/ecriture/exports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <string_view>

#include "fichiers/files.h"
#include "progression/raisons.h"
#include "suivi/lecture/texte.h"

namespace suivi {
namespace {

// ENOENT read literally would send the reader looking for a folder that is there, hence the
// detour; another code such as EACCES goes straight to the system's wording.
QString raison(int erreur, const QString& dossier) {
    // Asked to create a file in a folder that exists, /proc or /sys answer that there is none.
    if (erreur == ENOENT && QFileInfo(dossier).isDir()) {
        return QStringLiteral("le dossier %1 n’accepte pas de nouveau fichier")
            .arg(guillemets(QDir::toNativeSeparators(dossier)));
    }
    return QString::fromStdString(progression::raisonSysteme(erreur));
}

// The layer's reason for a failed export, in the view's words.
QString messageDEchec(const QString& nom, const fichier::EchecEcriture& echec) {
    using Cause = fichier::EchecEcriture::Cause;
    const QString raisonSysteme =
        QString::fromStdString(progression::raisonSysteme(echec.raison()));
    switch (echec.cause()) {
        case Cause::Dossier:
            return QStringLiteral("%1 est un dossier, pas un fichier.").arg(guillemets(nom));
        case Cause::Disque:
            return QStringLiteral(
                       "%1 est un disque, pas un fichier : un export n’y est jamais écrit.")
                .arg(guillemets(nom));
        case Cause::OuvertureRefusee:
            return QStringLiteral("%1 ne peut pas être ouvert pour y écrire : %2.")
                .arg(guillemets(nom), raisonSysteme);
        case Cause::RecuEnPartie:
            return QStringLiteral("%1 n’a pas reçu l’export en entier : %2.")
                .arg(guillemets(nom), raisonSysteme);
        case Cause::CreationRefusee:
            // Passes on the error number alone: the sentence is rebuilt from the state of the path
            // now, not at the moment of the failure.
            return raisonEchecEcriture(nom, echec.raison());
        // Leaves for the general sentence below, which also serves a cause the switch does not
        // list.
        case Cause::EcritureInterrompue:
            break;
    }
    return QStringLiteral("Le fichier %1 n’a pas pu être écrit en entier : %2.")
        .arg(guillemets(nom), raison(echec.raison(), QFileInfo(nom).absolutePath()));
}

}  // namespace

QString raisonEchecEcriture(const QString& fichier, int erreur) {
    const QFileInfo info(fichier);
    const QString dossier = QDir::toNativeSeparators(info.absolutePath());
    // Tested first because a missing folder also counts as not writable: further down it would be
    // reported as a lack of rights.
    if (!QFileInfo(info.absolutePath()).isDir()) {
        return QStringLiteral("Le fichier %1 ne peut pas être créé : le dossier %2 n’existe pas.")
            .arg(guillemets(fichier), guillemets(dossier));
    }
    if (info.isDir()) {
        return QStringLiteral("%1 est un dossier, pas un fichier.").arg(guillemets(fichier));
    }
    // The folder must be writable even when the file exists, since the new file is made beside the
    // old one. exists() guards the second test: isWritable() is false for a file not yet made, so
    // each new name would seem forbidden.
    if (!QFileInfo(info.absolutePath()).isWritable() || (info.exists() && !info.isWritable())) {
        return QStringLiteral(
                   "Le fichier %1 ne peut pas être créé : vous n’avez pas le droit "
                   "d’écrire dans le dossier %2.")
            .arg(guillemets(fichier), guillemets(dossier));
    }
    // The path itself shows no obstacle, as with a full disk: the error number is all that is left
    // to explain the refusal.
    return QStringLiteral("Le fichier %1 ne peut pas être créé : %2.")
        .arg(guillemets(fichier), raison(erreur, info.absolutePath()));
}

// The file layer writes it as an export: a pipe or a device is written into, a folder or a
// disk refused, anything else replaced whole.
bool ecrireFichier(const QString& cible, const QByteArray& contenu, QString* erreur) {
    // Both exception types of the layer end as text in `erreur`, which must not be null and stays
    // untouched on success; any other exception goes through to the caller.
    try {
        // The view carries its length, so zero bytes in the content do not cut it short.
        fichier::ecrire(
            QFile::encodeName(cible).toStdString(),
            std::string_view(contenu.constData(), static_cast<std::size_t>(contenu.size())),
            fichier::Cible::Export);
        return true;
    } catch (const fichier::EchecEcriture& echec) {
        *erreur = messageDEchec(cible, echec);
    } catch (const fichier::Erreur& echec) {
        *erreur = QString::fromStdString(echec.what());
    }
    return false;
}

QString destinationRefusee(const QString& fichier, const QString& dossierEleves) {
    // The parent is resolved, not the file, because canonicalFilePath() is empty for a file not
    // yet made. Resolving links and ".." makes another path to the pupil folder compare equal.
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
    // Stops at the root, which is its own parent. With only /a/eleves there, /a/eleves/x/y climbs
    // two steps to /a/eleves and is refused.
    while (!QFileInfo::exists(existant) && QFileInfo(existant).absolutePath() != existant) {
        existant = QFileInfo(existant).absolutePath();
    }
    const QString cible = QFileInfo(existant).canonicalFilePath();
    const QString eleves = QFileInfo(dossierEleves).canonicalFilePath();
    // The slash keeps a neighbour such as /a/eleves2 from passing for a folder below /a/eleves.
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
