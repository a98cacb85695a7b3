#pragma once

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <functional>
#include <memory>

#include "suivi/fenetre/choix_fiches.h"
#include "suivi/lecture/classe.h"
#include "suivi/lecture/nom_classe.h"
#include "suivi/lecture/periode.h"
#include "suivi/papier/rapport.h"

class QLabel;
class QLineEdit;
class QPrinter;
class QSettings;
class QSortFilterProxyModel;
class QSplitter;
class QTabWidget;
class QTableView;

namespace suivi {

class ChoixPeriode;
class ModeleClasse;
class Surveillance;
class VueComparaison;
class VueCourbe;
class VueNiveaux;

// The teacher's window: the period, the class table, the chosen pupil's chart, the class
// chart of levels, the pupils' pages, printing and exports.
class FenetreSuivi : public QMainWindow {
    Q_OBJECT

public:
    using Aujourdhui = std::function<QDate()>;

    // `reglages`: where the names the teacher gives the classes are kept, nowhere when null;
    // `classe`: the name given on the command line for this folder, for this run.
    explicit FenetreSuivi(const QString& dossier, Aujourdhui aujourdhui = &QDate::currentDate,
                          const Periode& periode = {}, QSettings* reglages = nullptr,
                          const QString& classe = {}, QWidget* parent = nullptr);
    ~FenetreSuivi() override;

    void ouvrir(const QString& dossier);
    QString dossier() const;
    // Reads the folder again at once, rather than when its watch tells.
    void relire();
    // The pupil chosen in the table; null when none is.
    const Eleve* eleveChoisi() const;
    QDate aujourdhui() const { return aujourdhui_(); }

    // The pupils in the order shown, for printing and exports.
    Rapport rapport() const;

    bool exporterPdfVers(const QString& fichier);
    bool exporterSeriesVers(const QString& fichier);
    bool exporterTableauVers(const QString& fichier);
    bool exporterDeuxPeriodesVers(const QString& fichier);
    // The print preview of the chosen pupil's page, or of every pupil's.
    void apercuFiche();
    void apercuFiches();
    // The families' sheets: the pupils and the folder chosen in a dialog, then one PDF each.
    void choisirFichesFamilles();
    // `eleves`: rows of the model. Says on the status line what was written.
    bool ecrireFichesVers(const QString& dossier, const std::vector<std::size_t>& eleves);

    QTableView* tableau() const { return tableau_; }
    const ModeleClasse& modele() const { return *modele_; }
    const VueCourbe& courbe() const { return *courbe_; }
    const VueNiveaux& niveaux() const { return *niveaux_; }
    VueComparaison* comparaison() const { return comparaison_; }
    ChoixPeriode& choixPeriode() const { return *periode_; }
    QLineEdit* champClasse() const { return classe_; }
    QTabWidget* onglets() const { return onglets_; }
    QPrintPreviewDialog* apercu() const { return apercu_; }
    ChoixFiches* choixFiches() const { return choixFiches_; }
    QString entete() const;
    QString titreEleve() const;
    QString detailsEleve() const;  // the file's problems and the days played, under the chart
    // Where an export is first offered to go: the documents folder, named after the class.
    QString nomSuggere(const QString& quoi, const QString& extension) const;

signals:
    void dossierChoisi(const QString& dossier);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void creerActions();
    void calculer();
    void comparer();
    void montrerEleve();
    void activerActions();
    void montrerEntete();
    void renommerClasse();
    void choisirDossier();
    void apercuRapport();
    void ouvrirApercu(const QString& titre, std::function<void(QPrinter&)> dessin);
    void exporterPdf();
    void exporterSeries();
    void exporterTableau();
    void exporterDeuxPeriodes();
    // Asks where to save, adds the extension when none was typed, and writes there.
    void exporterDansUnFichierChoisi(const QString& titre, const QString& extension,
                                     const QString& filtre, const QString& quoi,
                                     bool (FenetreSuivi::*exporterVers)(const QString&));
    bool enregistrer(const QString& fichier, const QString& quoi,
                     const std::function<bool(QString*)>& ecriture);
    void signalerEchec(const QString& message);
    std::vector<std::size_t> ordreAffiche() const;
    // The model's row of the pupil the teacher chose; -1 when none is.
    int ligneChoisie() const;

    Aujourdhui aujourdhui_;
    NomsDesClasses noms_;
    QString classeDonnee_;
    std::unique_ptr<LecteurClasse> lecteur_;
    ModeleClasse* modele_;
    QSortFilterProxyModel* tri_;
    ChoixPeriode* periode_;
    QLineEdit* classe_;
    QTableView* tableau_;
    QTabWidget* onglets_;
    VueCourbe* courbe_;
    VueNiveaux* niveaux_;
    VueComparaison* comparaison_;
    QLabel* entete_;
    QLabel* titreEleve_;
    QLabel* problemes_;
    Surveillance* surveillance_;
    QPointer<QPrintPreviewDialog> apercu_;
    QPointer<ChoixFiches> choixFiches_;
    QAction* fiche_ = nullptr;
    QList<QAction*> actionsClasse_;  // what the whole class's paper and table need: a pupil
    QAction* series_ = nullptr;
};

}  // namespace suivi
