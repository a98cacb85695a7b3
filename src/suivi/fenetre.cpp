/*
 * Shows a class folder as a sortable table with the chosen pupil's curve below, and prints or
 * exports it. ouvrir makes a reader for the folder, then relire carries its pupils into the model,
 * the header and the file watcher; the watcher's signal calls relire again on a change. The table
 * shows the model through the sorting proxy tri_, so a row on screen has to be mapped to the
 * source before the model is asked about it. montrerEleve refreshes the lower panel from the
 * current row. The export actions check the destination before they write.
 */
#include "suivi/fenetre.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "suivi/csv.h"
#include "suivi/modele.h"
#include "suivi/surveillance.h"
#include "suivi/vue_courbe.h"

namespace suivi {
namespace {

// How many unreadable lines are quoted under the curve; the rest are counted, so a badly damaged
// file does not push the curve out of the window.
constexpr int illisiblesMontrees = 5;

// "1 683 séries", with the French thousands separator.
QString pluriel(qsizetype nombre, const QString& mot) {
    // French keeps the singular for 0 and 1: "0 série", "1 série", "2 séries". `mot` must be a
    // word whose plural takes a plain s.
    return QStringLiteral("%1 %2%3").arg(QLocale(QLocale::French, QLocale::France).toString(nombre),
                                         mot, nombre > 1 ? QStringLiteral("s") : QString());
}

}  // namespace

FenetreSuivi::FenetreSuivi(const QString& dossier, Aujourdhui aujourdhui, QWidget* parent)
    : QMainWindow(parent),
      aujourdhui_(std::move(aujourdhui)),
      modele_(new ModeleClasse(this)),
      tri_(new QSortFilterProxyModel(this)),
      tableau_(new QTableView),
      courbe_(new VueCourbe),
      entete_(new QLabel),
      titreEleve_(new QLabel),
      problemes_(new QLabel),
      surveillance_(new Surveillance(this)) {
    // The sort compares what the model returns for roleTri, not the text shown. Dynamic sorting
    // puts rows back in order when the model changes, so a row number on screen holds only until
    // the next change.
    tri_->setSourceModel(modele_);
    tri_->setSortRole(ModeleClasse::roleTri);
    tri_->setDynamicSortFilter(true);

    tableau_->setModel(tri_);
    tableau_->setSortingEnabled(true);
    tableau_->sortByColumn(colEleve, Qt::AscendingOrder);
    tableau_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableau_->setSelectionMode(QAbstractItemView::SingleSelection);
    tableau_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableau_->setAlternatingRowColors(true);
    tableau_->verticalHeader()->hide();
    tableau_->verticalHeader()->setDefaultSectionSize(tableau_->fontMetrics().height() + 8);
    tableau_->horizontalHeader()->setStretchLastSection(true);
    tableau_->horizontalHeader()->setSectionsClickable(true);
    // Must come after setModel(), which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(tableau_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &FenetreSuivi::montrerEleve);

    QFont gras = titreEleve_->font();
    gras.setBold(true);
    gras.setPointSizeF(gras.pointSizeF() * 1.15);
    titreEleve_->setFont(gras);
    problemes_->setWordWrap(true);
    problemes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    entete_->setWordWrap(true);
    entete_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The widgets made without a parent receive one as the layouts, the splitter and
    // setCentralWidget() take them in; the window then destroys them with itself.
    auto* panneau = new QWidget;
    auto* colonne = new QVBoxLayout(panneau);
    colonne->setContentsMargins(0, 6, 0, 0);
    colonne->addWidget(titreEleve_);
    // The stretch of 1 gives the curve the spare height, while the title and the notes keep what
    // their text needs.
    colonne->addWidget(courbe_, 1);
    colonne->addWidget(problemes_);
    auto* separation = new QSplitter(Qt::Vertical);
    separation->addWidget(tableau_);
    separation->addWidget(panneau);
    separation->setSizes({360, 400});
    auto* centre = new QWidget;
    auto* disposition = new QVBoxLayout(centre);
    disposition->addWidget(entete_);
    disposition->addWidget(separation, 1);
    setCentralWidget(centre);

    QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    QToolBar* outils = addToolBar(QStringLiteral("Actions"));
    outils->setMovable(false);
    outils->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // One QAction serves both menu and toolbar, so its shortcut and state are shared. An empty key
    // sequence leaves it without a shortcut.
    const auto action = [&](const QString& texte, const QKeySequence& raccourci, auto methode) {
        QAction* a = fichier->addAction(texte);
        a->setShortcut(raccourci);
        connect(a, &QAction::triggered, this, methode);
        outils->addAction(a);
        return a;
    };
    action(QStringLiteral("Ouvrir un dossier…"), QKeySequence::Open, &FenetreSuivi::choisirDossier);
    fichier->addSeparator();
    outils->addSeparator();
    action(QStringLiteral("Imprimer…"), QKeySequence::Print, &FenetreSuivi::imprimer);
    action(QStringLiteral("Exporter en PDF…"), QKeySequence(), &FenetreSuivi::exporterPdf);
    action(QStringLiteral("Exporter en CSV…"), QKeySequence(), &FenetreSuivi::exporterCsv);
    fichier->addSeparator();
    // Made without the helper so that it stays out of the toolbar.
    QAction* quitter = fichier->addAction(QStringLiteral("Quitter"));
    quitter->setShortcut(QKeySequence::Quit);
    connect(quitter, &QAction::triggered, this, &QWidget::close);

    connect(surveillance_, &Surveillance::changement, this, &FenetreSuivi::relire);
    resize(1100, 800);
    // Comes last: it sets lecteur_, which relire, dossier() and the exports use without testing
    // it, and it fills the table through the connections made above.
    ouvrir(dossier);
}

FenetreSuivi::~FenetreSuivi() = default;

void FenetreSuivi::ouvrir(const QString& dossier) {
    lecteur_ = std::make_unique<LecteurClasse>(QDir::cleanPath(dossier));
    setWindowTitle(QStringLiteral("Suivi des élèves — %1").arg(QFileInfo(dossier).fileName()));
    // Emptied before the reading so that relire finds no current row; otherwise it would look in
    // the new folder for the pupil chosen in the old one.
    modele_->afficher({}, aujourdhui_());
    relire();
    // Row 0 of the proxy: the first pupil in the order shown, not the first one read.
    if (tri_->rowCount() > 0) {
        tableau_->selectRow(0);
    }
    // Done on opening and not in relire, so widths set by hand outlast a change in the files.
    tableau_->resizeColumnsToContents();
}

QString FenetreSuivi::dossier() const {
    return lecteur_->dossier();
}

// Runs on opening and at each change the watcher signals. The order matters: read, renew the
// watch, note the chosen pupil, replace the model's content, then choose that pupil again.
void FenetreSuivi::relire() {
    lecteur_->relire();
    QStringList fichiers;
    int series = 0;
    int aVerifier = 0;
    for (const Eleve& eleve : lecteur_->eleves()) {
        fichiers << eleve.nom;
        series += static_cast<int>(eleve.releve.resultats.size());
    }
    // The watcher is given the fresh list at each reading, so that it follows pupils who have just
    // appeared.
    surveillance_->suivre(lecteur_->dossier(), fichiers);

    // Remembered by name and before afficher() replaces the rows: a pupil added or removed may
    // shift the numbers. The proxy's row is mapped first, since eleve() expects the model's.
    const QModelIndex courant = tableau_->currentIndex();
    const QString choisi =
        courant.isValid() ? modele_->eleve(tri_->mapToSource(courant).row()).nom : QString();
    modele_->afficher(lecteur_->eleves(), aujourdhui_());
    for (int i = 0; i < modele_->rowCount(); ++i) {
        // Counts pupils with at least one remark, not the remarks: a pupil with three adds 1.
        aVerifier += modele_->bilanDe(i).remarques.isEmpty() ? 0 : 1;
    }
    // Negative when the name is no longer there, as when the pupil's file was removed; no row is
    // then chosen for it.
    const int ligne = modele_->ligneDe(choisi);
    if (ligne >= 0) {
        tableau_->selectRow(tri_->mapFromSource(modele_->index(ligne, 0)).row());
    }
    // Called outright, because with no row to choose again there may be no signal, and the panel
    // would keep showing the former pupil.
    montrerEleve();

    // Tested after the table and panel are up to date, so the early return leaves out just the
    // usual header.
    if (!lecteur_->dossierExiste()) {
        entete_->setText(
            QStringLiteral("Le dossier « %1 » n’existe pas encore : le jeu le crée à son premier "
                           "lancement. Un autre dossier se choisit avec « Ouvrir un dossier… ».")
                .arg(QDir::toNativeSeparators(lecteur_->dossier())));
        return;
    }
    QString texte = QStringLiteral("%1, %2 enregistrées — dossier « %3 »")
                        .arg(pluriel(modele_->rowCount(), QStringLiteral("élève")),
                             pluriel(series, QStringLiteral("série")),
                             QDir::toNativeSeparators(lecteur_->dossier()));
    if (aVerifier > 0) {
        texte += QStringLiteral(" — %1 à vérifier (colonne Remarques)")
                     .arg(pluriel(aVerifier, QStringLiteral("fichier")));
    }
    entete_->setText(texte);
}

void FenetreSuivi::montrerEleve() {
    const QModelIndex courant = tableau_->currentIndex();
    // No current row has two causes, told apart by the model's row count: a folder without pupils,
    // or pupils with none chosen.
    if (!courant.isValid()) {
        titreEleve_->clear();
        problemes_->hide();
        courbe_->effacer(modele_->rowCount() == 0
                             ? QStringLiteral("Aucun élève dans ce dossier.")
                             : QStringLiteral("Choisissez un élève dans le tableau."));
        return;
    }
    // The row is mapped back through the sort. The two references below point into the model and
    // serve within this call only, as the next afficher() replaces its content.
    const int ligne = tri_->mapToSource(courant).row();
    const Eleve& eleve = modele_->eleve(ligne);
    const Bilan& b = modele_->bilanDe(ligne);
    // A level that could not be read is said in words; the best result, further on, is simply left
    // out when there is none.
    QString titre = eleve.nom + QStringLiteral(" — ") +
                    (b.niveau ? QStringLiteral("niveau %1").arg(*b.niveau)
                              : QStringLiteral("niveau illisible"));
    titre += QStringLiteral(", ") + pluriel(b.series, QStringLiteral("série"));
    if (b.meilleursPoints) {
        titre += QStringLiteral(", meilleur résultat : ") +
                 pluriel(*b.meilleursPoints, QStringLiteral("point"));
    }
    titreEleve_->setText(titre);
    courbe_->montrer(eleve.releve.resultats);

    QStringList details;
    if (!b.remarques.isEmpty()) {
        details << b.remarques + QStringLiteral(".");
    }
    const auto& illisibles = eleve.releve.illisibles;
    // The line's own text is put in by the last arg(), so a "%1" inside it is shown as it stands
    // and not taken for a placeholder.
    for (std::size_t i = 0; i < illisibles.size() && i < illisiblesMontrees; ++i) {
        details << QStringLiteral("Ligne %1 illisible : « %2 »")
                       .arg(illisibles[i].ligne)
                       .arg(QString::fromStdString(illisibles[i].texte));
    }
    // With 8 unreadable lines, five are quoted and this adds "… et 3 autres."
    if (illisibles.size() > illisiblesMontrees) {
        details << QStringLiteral("… et %1 autres.").arg(illisibles.size() - illisiblesMontrees);
    }
    problemes_->setText(details.join(QLatin1Char('\n')));
    problemes_->setVisible(!details.isEmpty());
}

QString FenetreSuivi::titreEleve() const {
    return titreEleve_->text();
}

// montrerEleve hides the label without clearing it when no pupil is chosen, hence the test, which
// keeps old text from coming back. isVisibleTo() ignores whether the window itself is shown, so
// the answer holds before show().
QString FenetreSuivi::detailsEleve() const {
    return problemes_->isVisibleTo(this) ? problemes_->text() : QString();
}

Rapport FenetreSuivi::rapport() const {
    Rapport r{lecteur_->dossier(), aujourdhui_(), {}};
    // Walks the proxy's rows, so that the report lists the pupils in the order the table has on
    // screen.
    for (int i = 0; i < tri_->rowCount(); ++i) {
        r.eleves.push_back(modele_->eleve(tri_->mapToSource(tri_->index(i, 0)).row()));
    }
    return r;
}

bool FenetreSuivi::exporterPdfVers(const QString& fichier) {
    QString erreur;
    // The prefix is needed: inside the class, the member exporterPdf() hides the free function of
    // the same name.
    if (!suivi::exporterPdf(fichier, rapport(), &erreur)) {
        signalerEchec(erreur);
        return false;
    }
    statusBar()->showMessage(QStringLiteral("Rapport enregistré : %1").arg(fichier), 8000);
    return true;
}

bool FenetreSuivi::exporterCsvVers(const QString& fichier) {
    QSaveFile sortie(fichier);
    // The steps stop at the first failure. Without commit(), QSaveFile discards what it wrote and
    // a former file stays as it was. The pupils come straight from the model, not through the
    // proxy as in rapport().
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(csvClasse(modele_->eleves())) < 0 ||
        !sortie.commit()) {
        signalerEchec(QStringLiteral("Le fichier « %1 » n’a pas pu être écrit.").arg(fichier));
        return false;
    }
    statusBar()->showMessage(QStringLiteral("Tableau enregistré : %1").arg(fichier), 8000);
    return true;
}

void FenetreSuivi::choisirDossier() {
    const QString choisi = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Choisir le dossier des élèves"), lecteur_->dossier());
    // Empty when the dialog is cancelled: the open folder stays. The signal tells of a folder
    // chosen by hand, after it has been opened; the constructor's own opening does not emit it.
    if (!choisi.isEmpty()) {
        ouvrir(choisi);
        emit dossierChoisi(choisi);
    }
}

void FenetreSuivi::imprimer() {
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(QStringLiteral("Suivi des élèves"));
    QPrintDialog dialogue(&imprimante, this);
    dialogue.setWindowTitle(QStringLiteral("Imprimer le suivi de la classe"));
    if (dialogue.exec() != QDialog::Accepted) {
        return;
    }
    // The drawing returns 0 when it fails; nothing is said on success.
    if (dessinerRapport(imprimante, rapport()) == 0) {
        signalerEchec(QStringLiteral("L’impression n’a pas pu se faire."));
    }
}

void FenetreSuivi::exporterPdf() {
    QString fichier = QFileDialog::getSaveFileName(this, QStringLiteral("Exporter en PDF"),
                                                   nomSuggere(QStringLiteral("pdf")),
                                                   QStringLiteral("Document PDF (*.pdf)"));
    if (fichier.isEmpty()) {
        return;
    }
    // Added when the name has no extension: "classe" becomes "classe.pdf", while "classe.txt"
    // stays as typed.
    if (QFileInfo(fichier).suffix().isEmpty()) {
        fichier += QStringLiteral(".pdf");
    }
    // The pupil folder is checked here, since exporterPdfVers writes without asking; a refusal has
    // already been shown when this returns.
    if (destinationPermise(fichier)) {
        exporterPdfVers(fichier);
    }
}

void FenetreSuivi::exporterCsv() {
    QString fichier = QFileDialog::getSaveFileName(this, QStringLiteral("Exporter en CSV"),
                                                   nomSuggere(QStringLiteral("csv")),
                                                   QStringLiteral("Tableur CSV (*.csv)"));
    if (fichier.isEmpty()) {
        return;
    }
    if (QFileInfo(fichier).suffix().isEmpty()) {
        fichier += QStringLiteral(".csv");
    }
    if (destinationPermise(fichier)) {
        exporterCsvVers(fichier);
    }
}

// Any file put in the pupil folder becomes a pupil for the game, or replaces one.
bool FenetreSuivi::destinationPermise(const QString& fichier) {
    // Compares folders with their links resolved, so a shortcut leading to the pupil folder is
    // recognised. The file itself may not exist yet and could not be resolved.
    const QString cible = QFileInfo(QFileInfo(fichier).absolutePath()).canonicalFilePath();
    const QString eleves = QFileInfo(lecteur_->dossier()).canonicalFilePath();
    if (eleves.isEmpty() || cible != eleves) {
        return true;
    }
    signalerEchec(
        QStringLiteral("Ce fichier irait dans le dossier des élèves, où le jeu prend "
                       "chaque fichier pour un élève. Choisissez un autre dossier."));
    return false;
}

QString FenetreSuivi::nomSuggere(const QString& extension) const {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // For a folder named CM2 and "pdf": "Suivi CM2", the day, then ".pdf", in the user's
    // documents. The ISO form puts the year first, so successive exports sort by day.
    return QDir(documents).filePath(QStringLiteral("Suivi %1 %2.%3")
                                        .arg(QFileInfo(lecteur_->dossier()).fileName(),
                                             aujourdhui_().toString(Qt::ISODate), extension));
}

void FenetreSuivi::signalerEchec(const QString& message) {
    // Modal: the methods that report a failure return once the box has been closed.
    QMessageBox::warning(this, QStringLiteral("Suivi des élèves"), message);
}

}  // namespace suivi
