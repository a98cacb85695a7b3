/*
 * Handles the archive from the class window: lists the archived pupils, brings one back, opens a
 * window on an archive folder and starts a new school year. The methods with dialogs gather the
 * teacher's choice, then hand names and folders to ramener or nouvelleAnneeEnGardant, which call
 * the functions that act on the pupil folder. Those two have the window re-read the folder before
 * they report, so the table follows the disk whether the move worked or not. Archive paths are
 * worked out from fenetre_'s folder at each call rather than stored.
 */
#include "suivi/fenetre/gestion.h"

#include <QDir>
#include <QInputDialog>
#include <QMessageBox>
#include <algorithm>

#include "progression/deplacements.h"
#include "suivi/fenetre/choix_annee.h"
#include "suivi/fenetre/fenetre.h"
#include "suivi/fenetre/modele.h"
#include "suivi/gestion/gestion.h"
#include "suivi/lecture/texte.h"

// The class's archive from the window: a pupil brought back, the archive shown, a new year.
namespace suivi {
namespace {

// The school year of the class's latest series, as the new year will name its archive; today's
// when no series was played.
QString anneeDeLaClasse(const Synthese& s, const QDate& aujourdhui) {
    // Starts below zero so that a class without any series can be told from one whose latest day
    // number is 0; the test after the loops relies on it.
    std::int32_t dernier = -1;
    for (const Eleve& e : s.eleves) {
        // historique is tested in the loop condition, so a pupil without one is passed over and
        // never dereferenced.
        for (std::size_t i = 0; e.historique && i < e.historique->size(); ++i) {
            dernier = std::max(dernier, e.historique->jour(i));
        }
    }
    if (dernier < 0) {
        return QString::fromStdString(
            progression::anneeScolaire(aujourdhui.year(), aujourdhui.month()));
    }
    const progression::Date date = dateDuNumero(dernier);
    return QString::fromStdString(progression::anneeScolaire(date.annee, date.mois));
}

// The pupils of a folder of the archive, as the view reads them.
QStringList elevesDe(const QString& dossier) {
    // A reader built for this one call, apart from the window's own data; the names are copied out
    // because it is gone on return.
    LecteurClasse lecteur(dossier);
    lecteur.relire();
    QStringList noms;
    for (const Eleve& e : lecteur.eleves()) {
        noms << e.nom;
    }
    return noms;
}

}  // namespace

QStringList GestionDeLaClasse::sousDossiersDesArchives() const {
    // None while the pupil folder is not there: no folder stands beside it.
    const QString dossier = dossierDesArchives(fenetre_.dossier());
    if (dossier.isEmpty()) {
        return {};
    }
    const QDir archives(dossier);
    QStringList sousDossiers;
    // Pupils who left lie directly in the archive folder, so that folder joins the list as "" only
    // when it holds some. Callers give the "" back to filePath, which then yields the archive
    // folder itself.
    if (!elevesDe(archives.path()).isEmpty()) {
        sousDossiers << QString();
    }
    // Sorting by name also sorts by year: 2025-2026 comes before 2026-2027.
    sousDossiers << archives.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return sousDossiers;
}

void GestionDeLaClasse::ramenerUnEleve() {
    const QString titre = QStringLiteral("Ramener un élève des archives");
    QStringList choix;
    // Runs parallel to choix: entry i here is the pupil behind line i of the combo box. Both must
    // grow together in the loop below, since the line chosen is turned back into a pupil by its
    // rank.
    std::vector<std::pair<QString, QString>> eleves;  // the name and its folder in the archive
    const QString archives = dossierDesArchives(fenetre_.dossier());
    for (const QString& sd : sousDossiersDesArchives()) {
        for (const QString& nom : elevesDe(QDir(archives).filePath(sd))) {
            choix << (sd.isEmpty() ? nom : QStringLiteral("%1 (année %2)").arg(nom, sd));
            eleves.emplace_back(nom, sd);
        }
    }
    if (choix.isEmpty()) {
        refuser(titre,
                QStringLiteral("Aucun élève n’est dans les archives, %1.").arg(chemin(archives)));
        return;
    }
    QInputDialog dialogue(&fenetre_);
    dialogue.setWindowTitle(titre);
    dialogue.setLabelText(
        QStringLiteral("L’élève qui revient dans la classe, avec toutes ses "
                       "séries :"));
    dialogue.setComboBoxItems(choix);
    dialogue.setComboBoxEditable(false);
    dialogue.setOkButtonText(QStringLiteral("Ramener dans la classe"));
    dialogue.setCancelButtonText(QStringLiteral("Annuler"));
    if (dialogue.exec() == QDialog::Accepted) {
        // A text that is not in choix gives -1, which becomes a huge unsigned number; the range
        // test below then drops it.
        const auto rang = static_cast<std::size_t>(choix.indexOf(dialogue.textValue()));
        if (rang < eleves.size()) {
            ramener(eleves[rang].first, eleves[rang].second);
        }
    }
}

bool GestionDeLaClasse::ramener(const QString& nom, const QString& sousDossier) {
    // An empty string means the pupil was moved; otherwise it holds the reason for the refusal.
    // The re-reading comes before either message, so the teacher reads it over an up-to-date
    // table.
    const QString erreur = desarchiver(fenetre_.dossier(), nom, sousDossier);
    fenetre_.relire();
    if (!erreur.isEmpty()) {
        refuser(QStringLiteral("Ramener un élève des archives"),
                QStringLiteral("%1 reste dans les archives : %2")
                    .arg(guillemets(nom), enPhrase(erreur)));
        return false;
    }
    annoncer(avisRevenu(nom));
    return true;
}

FenetreSuivi* GestionDeLaClasse::montrerArchive(const QString& sousDossier) {
    const QString archives = dossierDesArchives(fenetre_.dossier());
    if (archives.isEmpty()) {
        return nullptr;
    }
    const QString dossier = QDir(archives).filePath(sousDossier);
    const QString classe = fenetre_.modele().synthese().classe;
    // The lambda below copies this pointer and asks the main window for the date each time it is
    // called, so both windows agree on what today is.
    FenetreSuivi* fenetre = &fenetre_;
    // A window without the management: the archive is only read.
    auto* archive = new FenetreSuivi(
        QDir::cleanPath(dossier), [fenetre] { return fenetre->aujourdhui(); }, {}, nullptr,
        sousDossier.isEmpty() ? QStringLiteral("%1, élèves partis").arg(classe)
                              : QStringLiteral("%1, année %2").arg(classe, sousDossier),
        &fenetre_);
    // The window deletes itself when closed, so the pointer returned is valid only until then; a
    // caller that keeps it needs a QPointer.
    archive->setAttribute(Qt::WA_DeleteOnClose);
    archive->show();
    return archive;
}

// Prepares the choice of the pupils to keep and returns while the dialog is still open. The work
// goes on in the lambda tied to accepted, and closing the dialog any other way changes nothing.
void GestionDeLaClasse::nouvelleAnnee() {
    const Rapport r = fenetre_.rapport();
    if (r.ordre.empty()) {
        refuser(QStringLiteral("Nouvelle année scolaire"),
                QStringLiteral("Aucun élève dans la classe : il n’y a rien à ranger."));
        return;
    }
    QStringList noms;
    // ordre holds ranks in synthese->eleves, so noms follows the report's order. The dialog's
    // ranks refer to noms, not to eleves.
    for (const std::size_t e : r.ordre) {
        noms << r.synthese->eleves[e].nom;
    }
    const QString annee = anneeDeLaClasse(*r.synthese, fenetre_.aujourdhui());
    // Used only for what the teacher reads in the dialog and the confirmation.
    // nouvelleAnneeEnGardant is not given this path and takes the folder to announce from its own
    // result.
    const QString vers = QDir(dossierDesArchives(fenetre_.dossier())).filePath(annee);
    auto* dialogue =
        new ChoixAnnee(noms, annee, QDir::toNativeSeparators(QDir::cleanPath(vers)), &fenetre_);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    // noms is captured by value, so the ranks ticked still point at the right names if the class
    // is re-read while the dialog is open.
    connect(dialogue, &QDialog::accepted, this, [this, dialogue, noms, vers] {
        QStringList gardes;
        for (const std::size_t rang : dialogue->gardes()) {
            gardes << noms[static_cast<qsizetype>(rang)];
        }
        // With 25 pupils and 2 kept, 23 leave and the question ends with "2 élèves restent dans la
        // classe". Zero and one kept have their own wording because the verb changes.
        const auto partent = static_cast<qint64>(noms.size() - gardes.size());
        if (confirmer(QStringLiteral("Nouvelle année scolaire"),
                      QStringLiteral("Ranger %1 dans %2 ? %3 dans la classe. Rien n’est effacé.")
                          .arg(pluriel(partent, QStringLiteral("élève")), chemin(vers),
                               gardes.isEmpty() ? QStringLiteral("Aucun ne reste")
                               : gardes.size() == 1
                                   ? QStringLiteral("1 élève reste")
                                   : QStringLiteral("%1 élèves restent").arg(gardes.size())),
                      QStringLiteral("Ranger la classe"))) {
            nouvelleAnneeEnGardant(gardes);
        }
    });
    // A QPointer, so it turns null by itself once the dialog is deleted on closing.
    choixAnnee_ = dialogue;
    dialogue->open();
}

bool GestionDeLaClasse::nouvelleAnneeEnGardant(const QStringList& gardes) {
    // The suivi:: prefix is required: inside the class, the plain name finds the member
    // nouvelleAnnee(), which hides the free function.
    const NouvelleAnnee a = suivi::nouvelleAnnee(fenetre_.dossier(), gardes, fenetre_.aujourdhui());
    fenetre_.relire();
    // Files left in place come first, then the errors. Leftovers alone open an information box and
    // still count as success; a single error makes it a warning and the result false.
    QStringList avis;
    for (const QString& reste : a.restes) {
        avis << avisPasUnEleve(reste);
    }
    avis << a.erreurs;
    // An empty annee means that the year did not start. Errors can also come with a year that did,
    // so the summary and the returned value test the two separately.
    const QString bilan =
        a.annee.isEmpty()
            ? QStringLiteral("La nouvelle année n’a pas pu commencer.")
            : QStringLiteral("Nouvelle année : %1 dans %2, %3 dans la classe.")
                  .arg(accorde(a.archives.size(), QStringLiteral("élève"), QStringLiteral("rangé")),
                       chemin(a.dossier),
                       accorde(a.gardes.size(), QStringLiteral("élève"), QStringLiteral("gardé")));
    annoncer(bilan);
    if (!avis.isEmpty()) {
        QMessageBox boite(a.erreurs.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
                          QStringLiteral("Nouvelle année scolaire"), bilan, QMessageBox::Ok,
                          &fenetre_);
        boite.setInformativeText(avis.join(QLatin1Char('\n')));
        boite.exec();
    }
    return a.erreurs.isEmpty() && !a.annee.isEmpty();
}

}  // namespace suivi
