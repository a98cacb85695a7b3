#include "suivi/fenetre/fenetre.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "suivi/fenetre/apercu.h"
#include "suivi/fenetre/choix_fiches.h"
#include "suivi/fenetre/choix_periode.h"
#include "suivi/fenetre/ecran.h"
#include "suivi/fenetre/entete.h"
#include "suivi/fenetre/modele.h"
#include "suivi/fenetre/vue_comparaison.h"
#include "suivi/fenetre/vue_courbe.h"
#include "suivi/fenetre/vue_niveaux.h"
#include "suivi/lecture/csv.h"
#include "suivi/lecture/exports.h"
#include "suivi/lecture/niveau.h"
#include "suivi/lecture/surveillance.h"
#include "suivi/lecture/texte.h"
#include "suivi/papier/deux_periodes.h"
#include "suivi/papier/fiche.h"

namespace suivi {
namespace {

constexpr std::size_t illisiblesMontrees = illisiblesGardees;
constexpr int delaiPlacement = 300;  // ms for the window manager to frame and place the window
constexpr int joursMontres = 12;

// Text that a file supplies is laid out on the width it is given, never asking for more.
QLabel* etiquetteSouple() {
    auto* etiquette = new QLabel;
    etiquette->setWordWrap(true);
    etiquette->setTextFormat(Qt::PlainText);
    etiquette->setTextInteractionFlags(Qt::TextSelectableByMouse);
    etiquette->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return etiquette;
}

// One row per pupil, sorted by each column's own order rather than by its text.
void preparerTableau(QTableView* tableau, QSortFilterProxyModel* tri, ModeleClasse* modele) {
    tri->setSourceModel(modele);
    tri->setSortRole(ModeleClasse::roleTri);
    tri->setDynamicSortFilter(true);

    tableau->setModel(tri);
    tableau->setSortingEnabled(true);
    tableau->sortByColumn(colEleve, Qt::AscendingOrder);
    tableau->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableau->setSelectionMode(QAbstractItemView::SingleSelection);
    tableau->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableau->setAlternatingRowColors(true);
    tableau->verticalHeader()->hide();
    preparerColonnes(*tableau);
    tableau->horizontalHeader()->setSectionsClickable(true);
}

QWidget* ongletEleve(QLabel* titre, VueCourbe* courbe, QLabel* problemes) {
    QFont gras = titre->font();
    gras.setBold(true);
    gras.setPointSizeF(gras.pointSizeF() * 1.15);
    titre->setFont(gras);

    auto* panneau = new QWidget;
    auto* colonne = new QVBoxLayout(panneau);
    colonne->setContentsMargins(4, 6, 4, 4);
    colonne->addWidget(titre);
    colonne->addWidget(courbe, 1);
    colonne->addWidget(problemes);
    return panneau;
}

QScrollArea* ongletNiveaux(VueNiveaux* niveaux) {
    auto* defilement = new QScrollArea;
    defilement->setWidget(niveaux);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    return defilement;
}

QSplitter* separer(QWidget* haut, QWidget* bas) {
    auto* separation = new QSplitter(Qt::Vertical);
    separation->addWidget(haut);
    separation->addWidget(bas);
    separation->setStretchFactor(0, 1);
    separation->setStretchFactor(1, 1);
    separation->setChildrenCollapsible(false);
    return separation;
}

// The class's name beside the period: both say what the table, the paper and the exports are.
QWidget* zoneCentrale(QLabel* entete, QLineEdit* classe, ChoixPeriode* periode,
                      QSplitter* separation) {
    auto* centre = new QWidget;
    auto* disposition = new QVBoxLayout(centre);
    disposition->addWidget(entete);
    auto* ligne = new QHBoxLayout;
    auto* titre = new QLabel(QStringLiteral("&Classe :"));
    titre->setBuddy(classe);
    ligne->addWidget(titre);
    ligne->addWidget(classe);
    ligne->addSpacing(16);
    ligne->addWidget(periode, 1);
    disposition->addLayout(ligne);
    disposition->addWidget(separation, 1);
    return centre;
}

QLineEdit* nouveauChampClasse() {
    auto* champ = new QLineEdit;
    champ->setMaxLength(80);
    champ->setMinimumWidth(champ->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 12);
    champ->setToolTip(QStringLiteral(
        "Le nom de la classe, sur le rapport, les fiches et les noms des exports. Il est gardé "
        "pour ce dossier sur cet ordinateur ; effacé, il redevient celui du dossier."));
    return champ;
}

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

FenetreSuivi::FenetreSuivi(const QString& dossier, Aujourdhui aujourdhui, const Periode& periode,
                           QSettings* reglages, const QString& classe, QWidget* parent)
    : QMainWindow(parent),
      aujourdhui_(std::move(aujourdhui)),
      noms_(reglages),
      classeDonnee_(classe),
      modele_(new ModeleClasse(this)),
      tri_(new QSortFilterProxyModel(this)),
      periode_(new ChoixPeriode(aujourdhui_())),
      classe_(nouveauChampClasse()),
      tableau_(new QTableView),
      onglets_(new QTabWidget),
      courbe_(new VueCourbe),
      niveaux_(new VueNiveaux),
      comparaison_(new VueComparaison(aujourdhui_())),
      entete_(etiquetteSouple()),
      titreEleve_(etiquetteSouple()),
      problemes_(etiquetteSouple()),
      surveillance_(new Surveillance(this)) {
    preparerTableau(tableau_, tri_, modele_);
    // The chart follows the row chosen, not the view's current cell: a view that takes the focus
    // back makes its first row current without anyone choosing it.
    connect(tableau_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FenetreSuivi::montrerEleve);
    // What a sort brings first is what the teacher asked to see.
    connect(tableau_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, tableau_,
            &QTableView::scrollToTop);

    QWidget* eleve = ongletEleve(titreEleve_, courbe_, problemes_);
    onglets_->addTab(eleve, QStringLiteral("Élève choisi"));
    onglets_->addTab(ongletNiveaux(niveaux_), QStringLiteral("Niveaux de la classe"));
    onglets_->addTab(comparaison_, QStringLiteral("Deux périodes"));
    onglets_->setDocumentMode(true);

    QSplitter* separation = separer(tableau_, onglets_);
    setCentralWidget(zoneCentrale(entete_, classe_, periode_, separation));
    creerActions();
    statusBar();

    periode_->choisir(periode);
    connect(surveillance_, &Surveillance::changement, this, &FenetreSuivi::relire);
    connect(periode_, &ChoixPeriode::changee, this, &FenetreSuivi::calculer);
    connect(comparaison_, &VueComparaison::changee, this, &FenetreSuivi::comparer);
    connect(onglets_, &QTabWidget::currentChanged, this, &FenetreSuivi::comparer);
    connect(comparaison_, &VueComparaison::pdfDemande, this, &FenetreSuivi::exporterDeuxPeriodes);
    connect(classe_, &QLineEdit::editingFinished, this, &FenetreSuivi::renommerClasse);

    placerSurLEcran(*this, *separation);
    ouvrir(dossier);
}

void FenetreSuivi::creerActions() {
    QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    QToolBar* outils = addToolBar(QStringLiteral("Actions"));
    outils->setMovable(false);
    outils->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto action = [&](const QString& texte, const QString& court,
                            const QKeySequence& raccourci, auto methode) {
        QAction* a = fichier->addAction(texte);
        a->setShortcut(raccourci);
        a->setIconText(court);
        connect(a, &QAction::triggered, this, methode);
        outils->addAction(a);
        return a;
    };
    action(QStringLiteral("Ouvrir un dossier…"), QStringLiteral("Ouvrir…"), QKeySequence::Open,
           &FenetreSuivi::choisirDossier);
    fichier->addSeparator();
    outils->addSeparator();
    fiche_ = action(QStringLiteral("Fiche de l’élève…"), QStringLiteral("Fiche de l’élève…"),
                    QKeySequence::Print, &FenetreSuivi::apercuFiche);
    actionsClasse_ << action(QStringLiteral("Fiches de toute la classe…"),
                             QStringLiteral("Fiches de la classe…"), QKeySequence(),
                             &FenetreSuivi::apercuFiches);
    actionsClasse_ << action(QStringLiteral("Fiches pour les familles, un PDF par élève…"),
                             QStringLiteral("Fiches PDF…"), QKeySequence(),
                             &FenetreSuivi::choisirFichesFamilles);
    actionsClasse_ << action(QStringLiteral("Rapport de la classe…"), QStringLiteral("Rapport…"),
                             QKeySequence(), &FenetreSuivi::apercuRapport);
    fichier->addSeparator();
    outils->addSeparator();
    actionsClasse_ << action(QStringLiteral("Exporter le rapport en PDF…"), QStringLiteral("PDF…"),
                             QKeySequence(), &FenetreSuivi::exporterPdf);
    actionsClasse_ << action(QStringLiteral("Exporter le tableau en CSV…"),
                             QStringLiteral("Tableau CSV…"), QKeySequence(),
                             &FenetreSuivi::exporterTableau);
    series_ = action(QStringLiteral("Exporter toutes les séries en CSV…"),
                     QStringLiteral("Séries CSV…"), QKeySequence(), &FenetreSuivi::exporterSeries);
    QAction* deuxPeriodes =
        fichier->addAction(QStringLiteral("Exporter les deux périodes en PDF…"));
    connect(deuxPeriodes, &QAction::triggered, this, &FenetreSuivi::exporterDeuxPeriodes);
    actionsClasse_ << deuxPeriodes;
    fichier->addSeparator();
    QAction* quitter = fichier->addAction(QStringLiteral("Quitter"));
    quitter->setShortcut(QKeySequence::Quit);
    connect(quitter, &QAction::triggered, this, &QWidget::close);
}

// The class's field and the date fields lose the focus as the window is taken apart, and would
// rename the class or count a period of a window that is no longer one.
FenetreSuivi::~FenetreSuivi() {
    disconnect(classe_, nullptr, this, nullptr);
    disconnect(periode_, nullptr, this, nullptr);
    disconnect(comparaison_, nullptr, this, nullptr);
    disconnect(onglets_, nullptr, this, nullptr);
}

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

// Never into the pupil folder, and nothing is made for a file refused there.
bool FenetreSuivi::enregistrer(const QString& fichier, const QString& quoi,
                               const std::function<bool(QString*)>& ecriture) {
    QString erreur = destinationRefusee(fichier, lecteur_->dossier());
    if (!erreur.isEmpty() || !ecriture(&erreur)) {
        signalerEchec(erreur);
        return false;
    }
    statusBar()->showMessage(QStringLiteral("%1 enregistré : %2").arg(quoi, fichier), 8000);
    return true;
}

bool FenetreSuivi::exporterPdfVers(const QString& fichier) {
    return enregistrer(fichier, QStringLiteral("Rapport"), [&](QString* erreur) {
        return suivi::exporterPdf(fichier, rapport(), erreur);
    });
}

bool FenetreSuivi::exporterSeriesVers(const QString& fichier) {
    return enregistrer(fichier, QStringLiteral("Séries"), [&](QString* erreur) {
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
        RapportDeuxPeriodes r{s.classe, aujourdhui_(), {}, {}};
        for (const Eleve& eleve : s.eleves) {
            r.noms << eleve.nom;
        }
        r.comparaison = suivi::comparer(s.eleves, comparaison_->premiere(), comparaison_->seconde(),
                                        aujourdhui_());
        const QByteArray contenu = pdfDeuxPeriodes(r);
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

void FenetreSuivi::choisirDossier() {
    const QString choisi = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Choisir le dossier des élèves"), lecteur_->dossier());
    if (!choisi.isEmpty()) {
        classeDonnee_.clear();
        ouvrir(choisi);
        emit dossierChoisi(lecteur_->dossier());
    }
}

void FenetreSuivi::ouvrirApercu(const QString& titre, std::function<void(QPrinter&)> dessin) {
    auto* imprimante = new QPrinter(QPrinter::HighResolution);
    imprimante->setDocName(titre);
    auto* dialogue = new QPrintPreviewDialog(imprimante, this);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setWindowTitle(titre);
    connect(dialogue, &QPrintPreviewDialog::paintRequested, dialogue,
            [this, dessin = std::move(dessin)](QPrinter* p) {
                // Printed into a file, not drawn for the preview: never into the pupil folder,
                // where the game would take the file for a pupil. Nothing drawn, nothing made.
                if (!p->outputFileName().isEmpty() &&
                    p->paintEngine()->type() != QPaintEngine::Picture) {
                    const QString refus =
                        destinationRefusee(p->outputFileName(), lecteur_->dossier());
                    if (!refus.isEmpty()) {
                        signalerEchec(refus);
                        return;
                    }
                }
                dessin(*p);
            });
    connect(dialogue, &QObject::destroyed, [imprimante] { delete imprimante; });
    zoomALaFrancaise(*dialogue);
    apercu_ = dialogue;
    dialogue->resize(std::min(900, width()), height());
    dialogue->open();
}

void FenetreSuivi::apercuFiche() {
    const int ligne = ligneChoisie();
    if (ligne < 0) {
        return;
    }
    const auto eleve = static_cast<std::size_t>(ligne);
    const Rapport r{modele_->partage(), {eleve}};
    ouvrirApercu(titreFiche(modele_->synthese().eleves[eleve].nom),
                 [r](QPrinter& p) { dessinerFiches(p, r); });
}

void FenetreSuivi::apercuFiches() {
    const Rapport r = rapport();
    ouvrirApercu(QStringLiteral("Fiches des élèves"), [r](QPrinter& p) { dessinerFiches(p, r); });
}

void FenetreSuivi::choisirFichesFamilles() {
    const std::vector<std::size_t> ordre = ordreAffiche();
    QStringList noms;
    for (const std::size_t e : ordre) {
        noms << modele_->synthese().eleves[e].nom;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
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
    const bool tout =
        ecrireFiches({modele_->partage(), eleves}, dossier, lecteur_->dossier(), &ecrits, &erreurs);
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

void FenetreSuivi::exporterDansUnFichierChoisi(const QString& titre, const QString& extension,
                                               const QString& filtre, const QString& quoi,
                                               bool (FenetreSuivi::*exporterVers)(const QString&)) {
    QString fichier =
        QFileDialog::getSaveFileName(this, titre, nomSuggere(quoi, extension), filtre);
    if (fichier.isEmpty()) {
        return;
    }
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

QString FenetreSuivi::nomSuggere(const QString& quoi, const QString& extension) const {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).filePath(
        QStringLiteral("%1 %2 %3.%4")
            .arg(quoi, modele_->synthese().classe, aujourdhui_().toString(Qt::ISODate), extension));
}

void FenetreSuivi::signalerEchec(const QString& message) {
    QMessageBox::warning(this, QStringLiteral("Suivi des élèves"), message);
}

}  // namespace suivi
