#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "progression/lecture.h"
#include "suivi/classe.h"

namespace suivi {

// A pupil's line of the class table.
struct Bilan {
    std::optional<int> niveau;
    int series = 0;
    std::optional<QDate> derniereDate;
    std::optional<int> derniersPoints;
    std::optional<int> meilleursPoints;
    int seriesSemaine = 0;  // today and the six days before
    int illisibles = 0;
    QString remarques;  // what is wrong with the file, in words; empty when nothing is
};

Bilan bilan(const Eleve& eleve, QDate aujourdhui);

QDate enQDate(const progression::Date& date);

// "05/03/2013", as the teacher writes dates.
QString dateCourte(const QDate& date);

}  // namespace suivi
