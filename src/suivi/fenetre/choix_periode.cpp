/*
 * Turns a choice in a list, or two typed dates, into one Periode and announces it when it changes.
 * Every path, whether the list, a date field, choisir() or a new day, ends in appliquer(), which
 * reads the widgets, works out the period and emits changee. Signals are blocked wherever the code
 * itself moves the widgets, so that appliquer() does not call itself again.
 */
#include "suivi/fenetre/choix_periode.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace suivi {
namespace {

QDateEdit* champDate() {
    auto* champ = new QDateEdit;
    champ->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    champ->setCalendarPopup(true);
    // A date counts once typed whole: on its way, it may pass the other field's.
    champ->setKeyboardTracking(false);
    // Open to typing only under "Entre deux dates"; appliquer() switches it.
    champ->setEnabled(false);
    return champ;
}

}  // namespace

ChoixPeriode::ChoixPeriode(QDate aujourdhui, QWidget* parent)
    : QWidget(parent),
      aujourdhui_(aujourdhui),
      liste_(new QComboBox),
      debut_(champDate()),
      fin_(champDate()) {
    // Added in the order of the enum Choix, whose values are compared with the list's index: a new
    // entry must take the same place in both.
    liste_->addItem(QStringLiteral("Toutes les séries"));
    liste_->addItem(QStringLiteral("Cette semaine"));
    liste_->addItem(QStringLiteral("Ce mois"));
    liste_->addItem(QStringLiteral("Entre deux dates"));
    // Both bounds are read without a test, so ceMois() must give both. The signals are not
    // connected yet: periode_ stays empty, which matches the first entry.
    const Periode moisEnCours = ceMois(aujourdhui_);
    debut_->setDate(*moisEnCours.debut);
    fin_->setDate(*moisEnCours.fin);

    auto* ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    auto* titre = new QLabel(QStringLiteral("&Période :"));
    titre->setBuddy(liste_);
    ligne->addWidget(titre);
    ligne->addWidget(liste_);
    ligne->addSpacing(12);
    ligne->addWidget(new QLabel(QStringLiteral("du")));
    ligne->addWidget(debut_);
    ligne->addWidget(new QLabel(QStringLiteral("au")));
    ligne->addWidget(fin_);
    ligne->addStretch(1);

    connect(liste_, &QComboBox::currentIndexChanged, this, [this] { appliquer(); });
    for (QDateEdit* champ : {debut_, fin_}) {
        connect(champ, &QDateEdit::dateChanged, this, [this, champ] { appliquer(champ); });
        // Leaving the other date untouched ends the typing of the two as well.
        connect(champ, &QDateEdit::editingFinished, this, [this, champ] { appliquer(champ); });
    }
}

void ChoixPeriode::choisir(const Periode& periode) {
    {
        // All three are silenced until the block ends, then appliquer() runs once on the final
        // values rather than on a new start beside an old end.
        const QSignalBlocker bloque(liste_);
        const QSignalBlocker bloqueDebut(debut_);
        const QSignalBlocker bloqueFin(fin_);
        if (periode == Periode{}) {
            liste_->setCurrentIndex(tout);
        } else {
            liste_->setCurrentIndex(dates);
            // The fields cannot show an open bound: a missing start becomes the earliest date the
            // field takes, a missing end becomes today.
            debut_->setDate(periode.debut.value_or(debut_->minimumDate()));
            fin_->setDate(periode.fin.value_or(aujourdhui_));
        }
    }
    appliquer();
}

void ChoixPeriode::setAujourdhui(const QDate& aujourdhui) {
    if (aujourdhui != aujourdhui_) {
        aujourdhui_ = aujourdhui;
        // This week and this month move with the day; two picked dates give the same period again,
        // and nothing is emitted.
        appliquer();
    }
}

void ChoixPeriode::appliquer(const QDateEdit* saisi) {
    const int choix = liste_->currentIndex();
    debut_->setEnabled(choix == dates);
    fin_->setEnabled(choix == dates);
    Periode nouvelle;
    switch (choix) {
        case semaine:
            nouvelle = cetteSemaine(aujourdhui_);
            break;
        case mois:
            nouvelle = ceMois(aujourdhui_);
            break;
        case dates:
            // Dates picked the wrong way round mean the days between them, and the fields
            // show it; not while the teacher goes on from one date to the other, whose old
            // value is still there to be typed over.
            if (debut_->date() > fin_->date()) {
                // The field not just typed in. It stays null when the list or choisir() led here,
                // and the dates are then swapped at once.
                const QDateEdit* autre = saisi == debut_ ? fin_ : saisi == fin_ ? debut_ : nullptr;
                if (autre != nullptr && autre->hasFocus()) {
                    // periode_ keeps its last value until the other field is finished, whose
                    // signal comes back here.
                    return;
                }
                const QSignalBlocker bloqueDebut(debut_);
                const QSignalBlocker bloqueFin(fin_);
                // Kept aside because the next line overwrites it: from 20/03 to 05/03 becomes from
                // 05/03 to 20/03.
                const QDate avant = fin_->date();
                fin_->setDate(debut_->date());
                debut_->setDate(avant);
            }
            nouvelle = {debut_->date(), fin_->date()};
            break;
        default:
            break;
    }
    if (choix != dates) {
        const QSignalBlocker bloqueDebut(debut_);
        const QSignalBlocker bloqueFin(fin_);
        // The greyed fields show the week or month in force; every series has no bounds, so they
        // keep their dates, ready as a start for "Entre deux dates".
        debut_->setDate(nouvelle.debut.value_or(debut_->date()));
        fin_->setDate(nouvelle.fin.value_or(fin_->date()));
    }
    // One edit may fire both dateChanged and editingFinished: the second finds the same period and
    // stays silent.
    if (nouvelle != periode_) {
        periode_ = nouvelle;
        emit changee(periode_);
    }
}

}  // namespace suivi
