#pragma once

#include <QDate>
#include <QWidget>

#include "suivi/lecture/periode.h"

class QComboBox;
class QDateEdit;

namespace suivi {

// The period the teacher looks at: every series, this week, this month, or two dates picked
// (a school term, for instance).
class ChoixPeriode : public QWidget {
    Q_OBJECT

public:
    enum Choix { tout, semaine, mois, dates };

    explicit ChoixPeriode(QDate aujourdhui, QWidget* parent = nullptr);

    Periode periode() const { return periode_; }
    // Shows a period given from outside (the command line) as two dates picked.
    void choisir(const Periode& periode);
    void setAujourdhui(const QDate& aujourdhui);

    QComboBox* liste() const { return liste_; }
    QDateEdit* debut() const { return debut_; }
    QDateEdit* fin() const { return fin_; }

signals:
    void changee(const Periode& periode);

private:
    // `saisi`: the date field whose typing ended, if that is what changed.
    void appliquer(const QDateEdit* saisi = nullptr);

    QDate aujourdhui_;
    Periode periode_;
    QComboBox* liste_;
    QDateEdit* debut_;
    QDateEdit* fin_;
};

}  // namespace suivi
