#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

#include "progression/lecture.h"

// The days whose series the view counts: all of them, or those between two dates.
namespace suivi {

// A period in day numbers, as the series are counted: a school's files hold millions of them.
struct JoursPeriode {
    std::int32_t debut;  // included
    std::int32_t fin;    // included
    bool contient(std::int32_t jour) const { return jour >= debut && jour <= fin; }
};

struct Periode {
    std::optional<QDate> debut;  // included; none: since the first series
    std::optional<QDate> fin;    // included; none: up to the last series

    bool contient(const QDate& jour) const;
    JoursPeriode enJours() const;
    bool operator==(const Periode&) const = default;
};

// From Monday to Sunday, as the French school week is counted.
Periode cetteSemaine(const QDate& aujourdhui);
Periode ceMois(const QDate& aujourdhui);

// "toutes les séries", "du 01/09/2026 au 18/12/2026", "depuis le 01/09/2026", ...
QString decrire(const Periode& periode);

// What a chart without a series says, on screen and on paper: whether the period is to blame.
QString aucuneSerie(const Periode& periode);

// A date given by the teacher, in any form the files' dates take: "05/03/2026" (day first, as
// in French), "5/3/26", "2026-03-05", "05.03.2026"; nothing for any other text.
std::optional<QDate> lireDateDonnee(const QString& texte);

QDate enQDate(const progression::Date& date);

// "05/03/2013", as the teacher writes dates.
QString dateCourte(const QDate& date);

}  // namespace suivi
