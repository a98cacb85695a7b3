/*
 * Turns what the window shows into documents: PDF and CSV files, print previews and pupils'
 * sheets. The export actions ask for a file name, then hand it to the matching method ending in
 * Vers, which runs its writing through enregistrer so that refusals and failures are told in one
 * place. The previews share ouvrirApercu, which keeps a drawing function and runs it whenever the
 * dialog asks for pages. The data comes from the model's current synthesis; pupils are passed on
 * as indices into its list, in the order the table is sorted where ordreAffiche is used.
 */
#include "suivi/fenetre/fenetre.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStatusBar>

#include "suivi/ecriture/csv.h"
#include "suivi/ecriture/exports.h"
#include "suivi/fenetre/apercu.h"
#include "suivi/fenetre/choix_fiches.h"
#include "suivi/fenetre/modele.h"
#include "suivi/fenetre/vue_comparaison.h"
#include "suivi/lecture/texte.h"
#include "suivi/papier/deux_periodes.h"
#include "suivi/papier/fiche.h"

// What the window makes: the exports into files the teacher names, the print previews, the
// families' sheets.
namespace suivi {

// Never into the pupil folder, and nothing is made for a file refused there.
bool FenetreSuivi::enregistrer(const QString& fichier, const QString& quoi,
                               const std::function<bool(QString*)>& ecriture) {
    // One string serves both steps: a refusal of the destination fills it and || then skips
    // ecriture, otherwise ecriture gets it to explain its own failure. Either way the warning
    // shows the reason that stopped the work.
    QString erreur = destinationRefusee(fichier, lecteur_->dossier());
    if (!erreur.isEmpty() || !ecriture(&erreur)) {
        signalerEchec(erreur);
        return false;
    }
    // The notice stays eight seconds, unless another message replaces it first.
    statusBar()->showMessage(QStringLiteral("%1 enregistré : %2").arg(quoi, fichier), 8000);
    return true;
}

bool FenetreSuivi::exporterPdfVers(const QString& fichier) {
    // Capturing by reference holds here because enregistrer runs the lambda before it returns.
    return enregistrer(fichier, QStringLiteral("Rapport"), [&](QString* erreur) {
        // The qualifier is needed: inside the class, the plain name finds the member exporterPdf,
        // which takes no argument and hides the free function.
        return suivi::exporterPdf(fichier, rapport(), erreur);
    });
}

bool FenetreSuivi::exporterSeriesVers(const QString& fichier) {
    return enregistrer(fichier, QStringLiteral("Séries"), [&](QString* erreur) {
        // ordreAffiche gives the rows as sorted on screen, each as an index into the synthesis's
        // pupils, so both arguments must come from the same state of the model.
        return ecrireFichier(fichier, csvSeries(modele_->synthese(), ordreAffiche()), erreur);
    });
}

bool FenetreSuivi::exporterTableauVers(const QString& fichier) {
    return enregistrer(fichier, QStringLiteral("Tableau"), [&](QString* erreur) {
        return ecrireFichier(fichier, csvTableau(modele_->synthese(), ordreAffiche()), erreur);
    });
}

bool FenetreSuivi::exporterDeuxPeriodesVers(const QString& fichier) {
    return enregistrer(fichier, QStringLiteral("Rapport des deux périodes"), [&](QString* erreur) {
        const Synthese& s = modele_->synthese();
        // The last two fields start empty and are filled below. Names and comparison both come
        // from s.eleves in its own order, not the table's, so that they stay in step.
        RapportDeuxPeriodes r{s.classe, aujourdhui_(), {}, {}};
        for (const Eleve& eleve : s.eleves) {
            r.noms << eleve.nom;
        }
        // Computed afresh rather than taken from the view, which the member comparer() updates
        // only while its tab is in front. The qualifier reaches the free function that this member
        // hides.
        r.comparaison = suivi::comparer(s.eleves, comparaison_->premiere(), comparaison_->seconde(),
                                        aujourdhui_());
        const QByteArray contenu = pdfDeuxPeriodes(r);
        // pdfDeuxPeriodes gets no error string: empty content is its sign of failure. The reason
        // is set here, or enregistrer would show a blank warning.
        if (contenu.isEmpty()) {
            *erreur = QStringLiteral("Le rapport n’a pas pu être dessiné.");
            return false;
        }
        return ecrireFichier(fichier, contenu, erreur);
    });
}

void FenetreSuivi::exporterDeuxPeriodes() {
    exporterDansUnFichierChoisi(QStringLiteral("Exporter les deux périodes en PDF"),
                                QStringLiteral("pdf"), QStringLiteral("Document PDF (*.pdf)"),
                                QStringLiteral("Deux périodes"),
                                &FenetreSuivi::exporterDeuxPeriodesVers);
}

void FenetreSuivi::ouvrirApercu(const QString& titre, std::function<void(QPrinter&)> dessin) {
    // The dialog does not take ownership of a printer handed to it, so this one has to be deleted
    // by hand once the dialog is gone.
    auto* imprimante = new QPrinter(QPrinter::HighResolution);
    imprimante->setDocName(titre);
    auto* dialogue = new QPrintPreviewDialog(imprimante, this);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setWindowTitle(titre);
    // The signal comes again when the page setup changes and when printing starts, so dessin is
    // kept in the lambda and must be able to draw the whole document more than once. With the
    // dialog as context, the connection ends with it.
    connect(dialogue, &QPrintPreviewDialog::paintRequested, dialogue,
            [this, dessin = std::move(dessin)](QPrinter* p) {
                // Printed into a file, not drawn for the preview: never into the pupil folder,
                // where the game would take the file for a pupil. Nothing drawn, nothing made.
                if (!p->outputFileName().isEmpty() &&
                    p->paintEngine()->type() != QPaintEngine::Picture) {
                    // Checked at this point because the output file is chosen inside the preview,
                    // long after ouvrirApercu has returned.
                    const QString refus =
                        destinationRefusee(p->outputFileName(), lecteur_->dossier());
                    if (!refus.isEmpty()) {
                        signalerEchec(refus);
                        return;
                    }
                }
                dessin(*p);
            });
    // destroyed is emitted from the QObject destructor, after the dialog's own destructor and its
    // child widgets are done, so nothing of the preview still uses the printer when it is deleted.
    connect(dialogue, &QObject::destroyed, [imprimante] { delete imprimante; });
    zoomALaFrancaise(*dialogue);
    apercu_ = dialogue;
    // At most 900 pixels wide: a window of 1280 gives 900, one of 700 gives 700.
    dialogue->resize(std::min(900, width()), height());
    // open() returns at once, which is why the dialog lives on the heap and deletes itself on
    // closing.
    dialogue->open();
}

void FenetreSuivi::apercuFiche() {
    // ligneChoisie already maps the sorted row back to the model's, so the number can index the
    // synthesis directly; -1 means no pupil is chosen.
    const int ligne = ligneChoisie();
    if (ligne < 0) {
        return;
    }
    const auto eleve = static_cast<std::size_t>(ligne);
    // A report limited to one pupil. The lambda below copies it, since the preview draws after
    // this method has ended.
    const Rapport r{modele_->partage(), {eleve}};
    ouvrirApercu(titreFiche(modele_->synthese().eleves[eleve].nom),
                 [r](QPrinter& p) { dessinerFiches(p, r); });
}

void FenetreSuivi::apercuFiches() {
    // The order is read once, as the preview opens: sorting the table afterwards does not reorder
    // these sheets.
    const Rapport r = rapport();
    ouvrirApercu(QStringLiteral("Fiches des élèves"), [r](QPrinter& p) { dessinerFiches(p, r); });
}

void FenetreSuivi::choisirFichesFamilles() {
    // Kept for the accepted handler, which needs the very order in which the names were offered.
    const std::vector<std::size_t> ordre = ordreAffiche();
    QStringList noms;
    for (const std::size_t e : ordre) {
        noms << modele_->synthese().eleves[e].nom;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The proposed folder lies in the documents folder and bears the class's name and the day, so
    // sheets made on different days get different folders by default.
    auto* dialogue = new ChoixFiches(
        noms,
        QDir::toNativeSeparators(QDir(documents).filePath(
            QStringLiteral("Fiches %1 %2")
                .arg(modele_->synthese().classe, aujourdhui_().toString(Qt::ISODate)))),
        this);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialogue, &QDialog::accepted, this, [this, dialogue, ordre] {
        std::vector<std::size_t> eleves;
        for (const std::size_t rang : dialogue->choisis()) {
            // The dialog answers with ranks in the list of names, not with pupils' indices. With
            // ordre {2, 0, 1}, ranks 0 and 2 stand for pupils 2 and 1.
            eleves.push_back(ordre[rang]);
        }
        ecrireFichesVers(dialogue->dossier(), eleves);
    });
    choixFiches_ = dialogue;
    dialogue->open();
}

bool FenetreSuivi::ecrireFichesVers(const QString& dossier,
                                    const std::vector<std::size_t>& eleves) {
    QStringList ecrits;
    QString erreurs;
    // A class's sheets take a few seconds to draw.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Both lists may come back filled: the sheets written are announced and the failures warned
    // about, so a partial success shows both messages and returns false.
    const bool tout =
        ecrireFiches({modele_->partage(), eleves}, dossier, lecteur_->dossier(), &ecrits, &erreurs);
    // Override cursors stack, so this undoes the one set above; done before any warning box, which
    // would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ecrits.isEmpty()) {
        statusBar()->showMessage(
            QStringLiteral("%1 dans %2")
                .arg(ecrits.size() == 1 ? QStringLiteral("1 fiche écrite")
                                        : QStringLiteral("%1 fiches écrites").arg(ecrits.size()),
                     guillemets(QDir::toNativeSeparators(dossier))),
            8000);
    }
    if (!tout) {
        signalerEchec(erreurs.trimmed());
    }
    return tout;
}

void FenetreSuivi::apercuRapport() {
    const Rapport r = rapport();
    ouvrirApercu(QStringLiteral("Suivi des élèves"), [r](QPrinter& p) { dessinerRapport(p, r); });
}

// Shared by the export actions; the last argument is the member that does the writing. Its result
// is dropped because enregistrer has already told the teacher how it went.
void FenetreSuivi::exporterDansUnFichierChoisi(const QString& titre, const QString& extension,
                                               const QString& filtre, const QString& quoi,
                                               bool (FenetreSuivi::*exporterVers)(const QString&)) {
    QString fichier =
        QFileDialog::getSaveFileName(this, titre, nomSuggere(quoi, extension), filtre);
    // An empty name means the dialog was cancelled.
    if (fichier.isEmpty()) {
        return;
    }
    // Only a name without a suffix is completed: with csv, "Suivi" becomes "Suivi.csv" while
    // "Suivi.txt" stays as typed.
    if (QFileInfo(fichier).suffix().isEmpty()) {
        fichier += QLatin1Char('.') + extension;
    }
    (this->*exporterVers)(fichier);
}

void FenetreSuivi::exporterPdf() {
    exporterDansUnFichierChoisi(QStringLiteral("Exporter le rapport en PDF"), QStringLiteral("pdf"),
                                QStringLiteral("Document PDF (*.pdf)"), QStringLiteral("Suivi"),
                                &FenetreSuivi::exporterPdfVers);
}

void FenetreSuivi::exporterTableau() {
    exporterDansUnFichierChoisi(QStringLiteral("Exporter le tableau en CSV"), QStringLiteral("csv"),
                                QStringLiteral("Tableur CSV (*.csv)"), QStringLiteral("Tableau"),
                                &FenetreSuivi::exporterTableauVers);
}

void FenetreSuivi::exporterSeries() {
    exporterDansUnFichierChoisi(QStringLiteral("Exporter toutes les séries en CSV"),
                                QStringLiteral("csv"), QStringLiteral("Tableur CSV (*.csv)"),
                                QStringLiteral("Séries"), &FenetreSuivi::exporterSeriesVers);
}

// For "Séries" and a class "CM1", the name is "Séries CM1", the ISO day, then ".csv". The
// arguments go in a single arg call, which replaces them in one pass, so a "%1" typed in the class
// name is left alone.
QString FenetreSuivi::nomSuggere(const QString& quoi, const QString& extension) const {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).filePath(
        QStringLiteral("%1 %2 %3.%4")
            .arg(quoi, modele_->synthese().classe, aujourdhui_().toString(Qt::ISODate), extension));
}

}  // namespace suivi
