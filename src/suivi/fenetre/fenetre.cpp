/*
 * Builds the main window and connects its parts. Pupils go from the model through a sorting proxy
 * to the table, whose selection drives the chosen pupil's tab. The folder watch leads to relire(),
 * a new period to calculer(), and a change in the comparison or of tab to comparer(). The
 * constructor sets the widgets and the first period before it connects most of these signals, and
 * opens the folder last, once everything is in place. The destructor cuts the connections that
 * widgets could still fire while being destroyed.
 */
#include "suivi/fenetre/fenetre.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "suivi/fenetre/choix_periode.h"
#include "suivi/fenetre/ecran.h"
#include "suivi/fenetre/modele.h"
#include "suivi/fenetre/vue_comparaison.h"
#include "suivi/fenetre/vue_courbe.h"
#include "suivi/fenetre/vue_niveaux.h"
#include "suivi/lecture/surveillance.h"

// The window built: its table, its tabs, its fields, its menu and tool bar.
namespace suivi {
namespace {

// Text that a file supplies is laid out on the width it is given, never asking for more.
QLabel* etiquetteSouple() {
    auto* etiquette = new QLabel;
    etiquette->setWordWrap(true);
    // Plain text, so that a name or message holding markup characters shows them as typed.
    etiquette->setTextFormat(Qt::PlainText);
    etiquette->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Ignored drops the text's own width from the layout: a long folder path wraps instead of
    // widening the window.
    etiquette->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return etiquette;
}

// One row per pupil, sorted by each column's own order rather than by its text.
void preparerTableau(QTableView* tableau, QSortFilterProxyModel* tri, ModeleClasse* modele) {
    // Rows of the table are the proxy's, not the model's: once sorted, row 0 may be any pupil, and
    // a row must be mapped back before it is looked up in the model.
    tri->setSourceModel(modele);
    tri->setSortRole(ModeleClasse::roleTri);
    // The proxy sorts again by itself when the model's data changes, so a reread folder keeps the
    // order the teacher chose.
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

// The chart alone has a stretch factor and takes the height left over; the title and the problems
// keep what their text needs.
QWidget* ongletEleve(QLabel* titre, VueCourbe* courbe, QLabel* problemes) {
    QFont gras = titre->font();
    gras.setBold(true);
    // Relative to the font in use: 10 points become 11.5.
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
    // The chart fills the tab while there is room, and scroll bars come only when it needs more
    // than the tab has.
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
    // Neither half can be dragged down to nothing, which would leave the table or the tabs
    // seemingly gone.
    separation->setChildrenCollapsible(false);
    return separation;
}

// The class's name beside the period: both say what the table, the paper and the exports are.
QWidget* zoneCentrale(QLabel* entete, QLineEdit* classe, ChoixPeriode* periode,
                      QSplitter* separation) {
    // The widgets come here without a parent: the layouts give them to this panel, and
    // setCentralWidget() then gives the panel to the window, which deletes them all.
    auto* centre = new QWidget;
    auto* disposition = new QVBoxLayout(centre);
    disposition->addWidget(entete);
    auto* ligne = new QHBoxLayout;
    auto* titre = new QLabel(QStringLiteral("&Classe :"));
    // The "&" in the label makes Alt+C move the focus to the field, which works only through this
    // buddy.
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
    // Twelve capital M wide at the least, whatever the font; longer names, up to the 80 characters
    // allowed, scroll inside the field.
    champ->setMinimumWidth(champ->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 12);
    champ->setToolTip(QStringLiteral(
        "Le nom de la classe, sur le rapport, les fiches et les noms des exports. Il est gardé "
        "pour ce dossier sur cet ordinateur ; effacé, il redevient celui du dossier."));
    return champ;
}

}  // namespace

// Members are initialised in the order the header declares them: aujourdhui_ has to stay ahead of
// periode_ and comparaison_, which call it for their first date. The parameter of nearly the same
// name has been moved from by then and must not be called.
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
    // Has to come before the connections below: giving the view its model is what creates the
    // selection model they listen to.
    preparerTableau(tableau_, tri_, modele_);
    // The chart follows the row chosen, not the view's current cell: a view that takes the focus
    // back makes its first row current without anyone choosing it.
    connect(tableau_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FenetreSuivi::montrerEleve);
    // What a sort brings first is what the teacher asked to see.
    connect(tableau_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, tableau_,
            &QTableView::scrollToTop);

    QWidget* eleve = ongletEleve(titreEleve_, courbe_, problemes_);
    // The first tab added becomes the current one and says so; currentChanged is connected further
    // down, so comparer() does not run for it.
    onglets_->addTab(eleve, QStringLiteral("Élève choisi"));
    onglets_->addTab(ongletNiveaux(niveaux_), QStringLiteral("Niveaux de la classe"));
    onglets_->addTab(comparaison_, QStringLiteral("Deux périodes"));
    onglets_->setDocumentMode(true);

    QSplitter* separation = separer(tableau_, onglets_);
    setCentralWidget(zoneCentrale(entete_, classe_, periode_, separation));
    // Sets fiche_, series_ and actionsClasse_, which are null or empty until then, hence before
    // the folder is opened.
    creerActions();
    statusBar();

    // Set before changee is connected: a period from the command line would otherwise start
    // calculer() while no folder has been opened.
    periode_->choisir(periode);
    connect(surveillance_, &Surveillance::changement, this, &FenetreSuivi::relire);
    connect(periode_, &ChoixPeriode::changee, this, &FenetreSuivi::calculer);
    connect(comparaison_, &VueComparaison::changee, this, &FenetreSuivi::comparer);
    connect(onglets_, &QTabWidget::currentChanged, this, &FenetreSuivi::comparer);
    connect(comparaison_, &VueComparaison::pdfDemande, this, &FenetreSuivi::exporterDeuxPeriodes);
    connect(classe_, &QLineEdit::editingFinished, this, &FenetreSuivi::renommerClasse);

    placerSurLEcran(*this, *separation);
    // Last, so that whatever the first reading sets off finds the widgets, actions and connections
    // ready.
    ouvrir(dossier);
}

void FenetreSuivi::creerActions() {
    QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    QToolBar* outils = addToolBar(QStringLiteral("Actions"));
    outils->setMovable(false);
    outils->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Adds one action to both the menu and the tool bar: the long text goes in the menu, the short
    // one on the button, and an empty key sequence means no shortcut. Being the same QAction, it
    // is enabled or disabled in both places at once.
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
    // Held by itself, apart from actionsClasse_, because it needs a pupil chosen in the table and
    // not merely a class with pupils.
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
    // Added straight to the menu, without the helper, so it gets no button on the tool bar; the
    // comparison tab's own request leads to the same method.
    QAction* deuxPeriodes =
        fichier->addAction(QStringLiteral("Exporter les deux périodes en PDF…"));
    connect(deuxPeriodes, &QAction::triggered, this, &FenetreSuivi::exporterDeuxPeriodes);
    actionsClasse_ << deuxPeriodes;
    fichier->addSeparator();
    QAction* quitter = fichier->addAction(QStringLiteral("Quitter"));
    quitter->setShortcut(QKeySequence::Quit);
    // Goes through close(), as the window's own button does, so that both ways out behave alike.
    connect(quitter, &QAction::triggered, this, &QWidget::close);
}

// The class's field and the date fields lose the focus as the window is taken apart, and would
// rename the class or count a period of a window that is no longer one.
FenetreSuivi::~FenetreSuivi() {
    // Child widgets are deleted by the base class, after this body and after the window's own
    // members such as lecteur_ are gone: a slot called at that point would work on destroyed data.
    // Each call drops every connection from that sender to the window, so a new signal from these
    // four is covered, but a new sender that can fire on losing the focus needs its own line.
    disconnect(classe_, nullptr, this, nullptr);
    disconnect(periode_, nullptr, this, nullptr);
    disconnect(comparaison_, nullptr, this, nullptr);
    disconnect(onglets_, nullptr, this, nullptr);
}

}  // namespace suivi
