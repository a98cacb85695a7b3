#include "suivi/fenetre/fenetre.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "suivi/fenetre/choix_periode.h"
#include "suivi/fenetre/ecran.h"
#include "suivi/fenetre/entete.h"
#include "suivi/fenetre/modele.h"
#include "suivi/fenetre/vue_comparaison.h"
#include "suivi/fenetre/vue_courbe.h"
#include "suivi/fenetre/vue_niveaux.h"
#include "suivi/lecture/niveau.h"
#include "suivi/lecture/surveillance.h"
#include "suivi/lecture/texte.h"

// The window at work: the folder opened and read again, the class counted for the period, the
// chosen pupil shown, what is offered enabled.
namespace suivi {
namespace {

constexpr std::size_t illisiblesMontrees = illisiblesGardees;
constexpr int delaiPlacement = 300;  // ms for the window manager to frame and place the window
constexpr int joursMontres = 12;

// The chart's title: who, at what level, how much played, and whether the pupil is stuck.
QString titreDe(const Eleve& eleve, const Bilan& b) {
    QString titre = eleve.nom + QStringLiteral(" — ") + niveauAtteint(b.niveau, b.tousReussis);
    titre += QStringLiteral(" — ") +
             pluriel(static_cast<qint64>(b.series.size()), QStringLiteral("série"));
    if (b.meilleursPoints) {
        titre += QStringLiteral(", meilleur résultat : ") +
                 pluriel(*b.meilleursPoints, QStringLiteral("point"));
    }
    if (b.bloque) {
        titre += QStringLiteral(" — bloqué (%1 sans réussite)")
                     .arg(pluriel(b.seriesSansReussite, QStringLiteral("série")));
    }
    return titre;
}

// Under the chart: the latest days played, then what is wrong in the file, a line each.
QStringList detailsDe(const Eleve& eleve, const Bilan& b) {
    QStringList details;
    if (!b.jours.empty()) {
        QStringList jours;
        const std::size_t premier =
            b.jours.size() > joursMontres ? b.jours.size() - joursMontres : 0;
        for (std::size_t i = premier; i < b.jours.size(); ++i) {
            jours << dateCourte(b.jours[i]);
        }
        details << QStringLiteral("%1 de jeu, %2 : %3%4")
                       .arg(pluriel(static_cast<qint64>(b.jours.size()), QStringLiteral("jour")),
                            pluriel(b.minutes(), QStringLiteral("minute")),
                            premier > 0 ? QStringLiteral("… ") : QString(),
                            jours.join(QStringLiteral(", ")));
    }
    if (!b.remarques.isEmpty()) {
        details << b.remarques + QStringLiteral(".");
    }
    if (eleve.pasUnReleve) {
        return details;
    }
    for (std::size_t i = 0; i < eleve.illisibles.size() && i < illisiblesMontrees; ++i) {
        const Illisible& l = eleve.illisibles[i];
        // Bytes that are no text are described: shown, they would be marks or nothing.
        details << QStringLiteral("Ligne %1 illisible : %2")
                       .arg(l.ligne)
                       .arg(l.texte
                                ? guillemets(extrait(l.debut))
                                : pluriel(static_cast<qint64>(l.octets), QStringLiteral("octet")) +
                                      (l.octets > 1 ? QStringLiteral(" qui ne sont pas du texte")
                                                    : QStringLiteral(" qui n’est pas du texte")));
    }
    if (eleve.nombreIllisibles > illisiblesMontrees) {
        details
            << QStringLiteral("… et %1 autres.").arg(eleve.nombreIllisibles - illisiblesMontrees);
    }
    return details;
}

}  // namespace

// Once shown, the window manager has told the frame's size and chosen a place: whatever part
// of the window it put off the screen comes back on it.
void FenetreSuivi::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    QTimer::singleShot(delaiPlacement, this, [this] { ramenerSurLEcran(*this); });
}

void FenetreSuivi::ouvrir(const QString& choisi) {
    // The folder a teacher backs up, or the game's own, stands for the pupils below it.
    QString dossier = dossierDesElevesDessous(choisi);
    if (dossier.isEmpty()) {
        dossier = choisi;
        statusBar()->clearMessage();
    } else {
        statusBar()->showMessage(avisDossierDessous(choisi, dossier));
    }
    lecteur_ = std::make_unique<LecteurClasse>(QFileInfo(dossier).absoluteFilePath());
    classe_->setText(classeDonnee_.isEmpty() ? noms_.nom(dossier) : classeDonnee_);
    setWindowTitle(QStringLiteral("Suivi des élèves — %1").arg(classe_->text()));
    modele_->afficher(synthetiser(lecteur_->dossier(), {}, periode_->periode(), aujourdhui_()));
    relire();
    if (tri_->rowCount() > 0) {
        tableau_->selectRow(0);
    }
    ajusterColonnes(*tableau_);
}

QString FenetreSuivi::dossier() const {
    return lecteur_->dossier();
}

void FenetreSuivi::relire() {
    lecteur_->relire();
    std::vector<QByteArray> fichiers;
    // A file left out is watched too: put right, it becomes a pupil.
    for (const auto* liste : {&lecteur_->eleves(), &lecteur_->horsClasse()}) {
        for (const Eleve& eleve : *liste) {
            fichiers.push_back(eleve.fichier);
        }
    }
    surveillance_->suivre(lecteur_->dossier(), fichiers);
    calculer();
}

// The teacher keeps their place: the chosen pupil stays chosen and the table does not scroll.
void FenetreSuivi::calculer() {
    {
        // "This week" moves on at midnight; this very computation takes the new days.
        const QSignalBlocker bloque(periode_);
        periode_->setAujourdhui(aujourdhui_());
    }
    const int avant = ligneChoisie();
    const QByteArray choisi = avant >= 0 ? modele_->eleve(avant).fichier : QByteArray();
    const int vertical = tableau_->verticalScrollBar()->value();
    const int horizontal = tableau_->horizontalScrollBar()->value();

    tableau_->setAutoScroll(false);
    const Periode periodeAvant = modele_->synthese().periode;
    // Other pupils or another period bring other texts: the columns fit them. A series played
    // leaves the widths the teacher may have set.
    const bool autres =
        modele_->afficher(synthetiser(lecteur_->dossier(), lecteur_->eleves(), periode_->periode(),
                                      aujourdhui_(), lecteur_->erreur(), classe_->text()));
    const int ligne = modele_->ligneDe(choisi);
    const QModelIndex garde =
        ligne >= 0 ? tri_->mapFromSource(modele_->index(ligne, 0)) : QModelIndex();
    if (garde.isValid() && ligneChoisie() != ligne) {
        tableau_->selectRow(garde.row());
    }
    if (autres || periodeAvant != modele_->synthese().periode) {
        ajusterColonnes(*tableau_);
    }
    tableau_->verticalScrollBar()->setValue(vertical);
    tableau_->horizontalScrollBar()->setValue(horizontal);
    tableau_->setAutoScroll(true);

    niveaux_->montrer(lignesNiveaux(modele_->synthese()));
    comparer();
    montrerEleve();
    montrerEntete();
}

void FenetreSuivi::comparer() {
    // Every series recorded recounts the class: the two periods only when they are in view.
    if (onglets_->currentWidget() != comparaison_) {
        return;
    }
    const Synthese& s = modele_->synthese();
    QStringList noms;
    for (const Eleve& eleve : s.eleves) {
        noms << eleve.nom;
    }
    comparaison_->montrer(noms, suivi::comparer(s.eleves, comparaison_->premiere(),
                                                comparaison_->seconde(), aujourdhui_()));
}

// Kept at once: the teacher may close the window right after.
void FenetreSuivi::renommerClasse() {
    const QString nom = classe_->text().simplified();
    if (nom == modele_->synthese().classe) {
        return;
    }
    classeDonnee_.clear();
    noms_.renommer(lecteur_->dossier(), nom);
    classe_->setText(nom.isEmpty() ? nomClasseParDefaut(lecteur_->dossier()) : nom);
    setWindowTitle(QStringLiteral("Suivi des élèves — %1").arg(classe_->text()));
    calculer();
}

void FenetreSuivi::montrerEntete() {
    entete_->setText(texteEntete(modele_->synthese(), lecteur_->erreur(), lecteur_->dossierExiste(),
                                 lecteur_->horsClasse()));
    entete_->setToolTip(detailHorsClasse(lecteur_->horsClasse()));
}

const Eleve* FenetreSuivi::eleveChoisi() const {
    const int ligne = ligneChoisie();
    return ligne < 0 ? nullptr : &modele_->synthese().eleves[static_cast<std::size_t>(ligne)];
}

int FenetreSuivi::ligneChoisie() const {
    const QModelIndexList choisies = tableau_->selectionModel()->selectedRows();
    return choisies.isEmpty() ? -1 : tri_->mapToSource(choisies.front()).row();
}

// What has nothing to work on is not offered: a page with no pupil chosen, the class's paper
// and table with no pupil, the series with none in the period.
void FenetreSuivi::activerActions() {
    fiche_->setEnabled(ligneChoisie() >= 0);
    for (QAction* a : actionsClasse_) {
        a->setEnabled(modele_->rowCount() > 0);
    }
    series_->setEnabled(modele_->synthese().series > 0);
}

void FenetreSuivi::montrerEleve() {
    activerActions();
    const int ligne = ligneChoisie();
    if (ligne < 0) {
        titreEleve_->clear();
        problemes_->hide();
        QString message = QStringLiteral("Choisissez un élève dans le tableau.");
        if (!lecteur_->erreur().isEmpty()) {
            message = QStringLiteral("Le dossier ne peut pas être lu.");
        } else if (modele_->rowCount() == 0) {
            message = QStringLiteral("Aucun élève dans ce dossier.");
        }
        courbe_->effacer(message);
        return;
    }
    const Eleve& eleve = modele_->eleve(ligne);
    const Bilan& b = modele_->bilanDe(ligne);
    titreEleve_->setText(titreDe(eleve, b));
    courbe_->montrer(b.series.copie(), aucuneSerie(modele_->synthese().periode));
    const QStringList details = detailsDe(eleve, b);
    problemes_->setText(details.join(QLatin1Char('\n')));
    problemes_->setVisible(!details.isEmpty());
}

QString FenetreSuivi::entete() const {
    return entete_->text();
}

QString FenetreSuivi::titreEleve() const {
    return titreEleve_->text();
}

QString FenetreSuivi::detailsEleve() const {
    return problemes_->isVisibleTo(this) ? problemes_->text() : QString();
}

std::vector<std::size_t> FenetreSuivi::ordreAffiche() const {
    std::vector<std::size_t> ordre;
    for (int i = 0; i < tri_->rowCount(); ++i) {
        ordre.push_back(static_cast<std::size_t>(tri_->mapToSource(tri_->index(i, 0)).row()));
    }
    return ordre;
}

Rapport FenetreSuivi::rapport() const {
    return {modele_->partage(), ordreAffiche()};
}

void FenetreSuivi::choisirDossier() {
    const QString choisi = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Choisir le dossier des élèves"), lecteur_->dossier());
    if (!choisi.isEmpty()) {
        classeDonnee_.clear();
        ouvrir(choisi);
        emit dossierChoisi(lecteur_->dossier());
    }
}

void FenetreSuivi::signalerEchec(const QString& message) {
    QMessageBox::warning(this, QStringLiteral("Suivi des élèves"), message);
}

}  // namespace suivi
