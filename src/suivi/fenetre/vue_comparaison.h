#pragma once

#include <QDate>
#include <QStringList>
#include <QWidget>

#include "suivi/lecture/comparaison.h"

class QDateEdit;
class QTableWidget;

namespace suivi {

// Two periods side by side, the first term against the second say: the dates of each, and a
// table of the levels gained, the series, the minutes and the days in each: the class's row,
// then a row a pupil.
class VueComparaison : public QWidget {
    Q_OBJECT

public:
    // At first: last month against this one.
    explicit VueComparaison(const QDate& aujourdhui, QWidget* parent = nullptr);

    // Two dates the wrong way round stand for the days between them.
    Periode premiere() const;
    Periode seconde() const;
    void choisir(const Periode& premiere, const Periode& seconde);
    void montrer(const QStringList& noms, const Comparaison& comparaison);

    QTableWidget* tableau() const { return tableau_; }
    QDateEdit* champ(int periode, bool fin) const;

signals:
    void changee();
    void pdfDemande();  // "PDF des deux périodes…"

private:
    QDateEdit* debut1_;
    QDateEdit* fin1_;
    QDateEdit* debut2_;
    QDateEdit* fin2_;
    QTableWidget* tableau_;
};

}  // namespace suivi
