/*
 * Lets the teacher set two periods and shows the figures of the class and of each pupil for both.
 * The widget computes no figures: it emits changee when dates may have changed, and its owner
 * reads premiere and seconde, then passes the comparison to montrer. The four date fields are the
 * only record of the periods, and they are put in order when read, not when typed.
 */
#include "suivi/fenetre/vue_comparaison.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "suivi/lecture/texte.h"

namespace suivi {
namespace {

// Made without a parent: the window takes ownership once the layout holding the field is installed
// on it.
QDateEdit* champDate(const QDate& date) {
    auto* champ = new QDateEdit(date);
    champ->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    champ->setCalendarPopup(true);
    return champ;
}

// Swaps reversed dates on reading: from 20 March to 5 March gives 5 to 20 March, while the fields
// keep what was typed.
Periode entre(const QDateEdit* a, const QDateEdit* b) {
    return {std::min(a->date(), b->date()), std::max(a->date(), b->date())};
}

}  // namespace

// The dates come from day arithmetic. On 15 March, one month back is 15 February and 1 - 15 days
// lead to the 1st; 15 days before today is the last day of February, leap year or not; 1 - 15 and
// 31 - 15 days give 1 and 31 March. addMonths shortens the day when needed, so 31 March still
// falls in February.
VueComparaison::VueComparaison(const QDate& aujourdhui, QWidget* parent)
    : QWidget(parent),
      debut1_(champDate(aujourdhui.addMonths(-1).addDays(1 - aujourdhui.addMonths(-1).day()))),
      fin1_(champDate(aujourdhui.addDays(-aujourdhui.day()))),
      debut2_(champDate(aujourdhui.addDays(1 - aujourdhui.day()))),
      fin2_(champDate(aujourdhui.addDays(aujourdhui.daysInMonth() - aujourdhui.day()))),
      tableau_(new QTableWidget(0, static_cast<int>(titresComparaison().size()), this)) {
    auto* dates = new QHBoxLayout;
    const auto periode = [&](const QString& titre, QDateEdit* debut, QDateEdit* fin) {
        dates->addWidget(new QLabel(titre, this));
        dates->addWidget(debut);
        dates->addWidget(new QLabel(QStringLiteral("au"), this));
        dates->addWidget(fin);
        dates->addSpacing(24);
    };
    periode(QStringLiteral("1re période : du"), debut1_, fin1_);
    periode(QStringLiteral("2de période : du"), debut2_, fin2_);
    dates->addStretch();
    auto* pdf = new QPushButton(QStringLiteral("PDF des deux périodes…"), this);
    connect(pdf, &QPushButton::clicked, this, &VueComparaison::pdfDemande);
    dates->addWidget(pdf);
    // A day clicked in the calendar is heard through its own signal. editingFinished also fires
    // when a field loses focus, so changee can arrive with the dates unchanged.
    for (QDateEdit* champ : {debut1_, fin1_, debut2_, fin2_}) {
        // Counted once the date is whole, not at each figure typed.
        connect(champ, &QDateEdit::editingFinished, this, &VueComparaison::changee);
        connect(champ->calendarWidget(), &QCalendarWidget::clicked, this, &VueComparaison::changee);
    }
    tableau_->setHorizontalHeaderLabels(titresComparaison());
    tableau_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableau_->setSelectionMode(QAbstractItemView::NoSelection);
    tableau_->verticalHeader()->hide();
    tableau_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tableau_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(4, 4, 4, 4);
    disposition->addLayout(dates);
    disposition->addWidget(tableau_, 1);
}

Periode VueComparaison::premiere() const {
    return entre(debut1_, fin1_);
}

Periode VueComparaison::seconde() const {
    return entre(debut2_, fin2_);
}

QDateEdit* VueComparaison::champ(int periode, bool fin) const {
    return periode == 1 ? (fin ? fin1_ : debut1_) : (fin ? fin2_ : debut2_);
}

// Sets all four fields silently, then emits changee once, so listeners never compute on a
// half-changed pair of periods.
void VueComparaison::choisir(const Periode& premiere, const Periode& seconde) {
    for (QDateEdit* champ : {debut1_, fin1_, debut2_, fin2_}) {
        const QSignalBlocker bloque(champ);
        const Periode& p = champ == debut1_ || champ == fin1_ ? premiere : seconde;
        const bool fin = champ == fin1_ || champ == fin2_;
        // A bound that is missing leaves its field at the date it had.
        if (const auto date = fin ? p.fin : p.debut) {
            champ->setDate(*date);
        }
    }
    emit changee();
}

// The class's row first, in view whatever the number of pupils.
void VueComparaison::montrer(const QStringList& noms, const Comparaison& comparaison) {
    // One row more than the pupils, for the class: 25 names make 26 rows. noms and
    // comparaison.eleves must be in the same order, with a result for each name, since they are
    // matched by rank.
    tableau_->setRowCount(static_cast<int>(noms.size()) + 1);
    const auto ligne = [&](int rangee, const QStringList& textes, bool gras) {
        for (int c = 0; c < textes.size(); ++c) {
            auto* cellule = new QTableWidgetItem(textes[c]);
            cellule->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            QFont police = cellule->font();
            police.setBold(gras);
            cellule->setFont(police);
            // The table owns the cell and deletes the one it replaces, so repeated calls don't
            // pile up items.
            tableau_->setItem(rangee, c, cellule);
        }
    };
    ligne(0, textesComparaison(QStringLiteral("Toute la classe"), comparaison.classe), true);
    for (qsizetype i = 0; i < noms.size(); ++i) {
        ligne(static_cast<int>(i) + 1,
              textesComparaison(noms[i], comparaison.eleves[static_cast<std::size_t>(i)]), false);
    }
}

}  // namespace suivi
