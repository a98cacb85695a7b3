/*
 * A main window that owns one reader of a pupil folder and holds its model and widgets by plain
 * pointers. Callers open a folder with ouvrir, then read back the table, the chart and the texts
 * shown, or export to a file they name. Today's date comes from a function given at construction,
 * so that a caller can fix the day.
 */
#pragma once

#include <QDate>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "suivi/classe.h"
#include "suivi/rapport.h"

// Declared, not included: this header needs no more than pointers and references to them.
class QAction;
class QLabel;
class QSortFilterProxyModel;
class QTableView;

namespace suivi {

class ModeleClasse;
class Surveillance;
class VueCourbe;

// The teacher's window: the class table, the chosen pupil's chart, printing and exports.
class FenetreSuivi : public QMainWindow {
    Q_OBJECT

public:
    using Aujourdhui = std::function<QDate()>;

    // The default is the function itself, not its result, so a window left open past midnight can
    // ask for the day again.
    explicit FenetreSuivi(const QString& dossier, Aujourdhui aujourdhui = &QDate::currentDate,
                          QWidget* parent = nullptr);
    ~FenetreSuivi() override;

    void ouvrir(const QString& dossier);
    QString dossier() const;

    // The rows in the order shown, for printing.
    Rapport rapport() const;

    bool exporterPdfVers(const QString& fichier);
    bool exporterCsvVers(const QString& fichier);

    QTableView* tableau() const { return tableau_; }
    const ModeleClasse& modele() const { return *modele_; }
    const VueCourbe& courbe() const { return *courbe_; }
    QString titreEleve() const;
    QString detailsEleve() const;  // the file's problems, under the chart

signals:
    void dossierChoisi(const QString& dossier);

private:
    void relire();
    void montrerEleve();
    void choisirDossier();
    void imprimer();
    void exporterPdf();
    void exporterCsv();
    bool destinationPermise(const QString& fichier);
    QString nomSuggere(const QString& extension) const;
    void signalerEchec(const QString& message);

    Aujourdhui aujourdhui_;
    std::unique_ptr<LecteurClasse> lecteur_;
    ModeleClasse* modele_;
    QSortFilterProxyModel* tri_;
    QTableView* tableau_;
    VueCourbe* courbe_;
    QLabel* entete_;
    QLabel* titreEleve_;
    QLabel* problemes_;
    Surveillance* surveillance_;
};

}  // namespace suivi
