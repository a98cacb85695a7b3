/*
 * Checks the periods by which series are chosen: the week and month around a day, which days a
 * period holds, the French words for it, and the reading of a date typed as text. A missing end of
 * a period is a null QDate, and that one convention runs through contient(), decrire() and
 * aucuneSerie().
 */
#include <gtest/gtest.h>

#include <QDate>
#include <optional>
#include <ostream>

#include "suivi/lecture/periode.h"

namespace {

TEST(Periode, theWeekRunsFromMondayToSundayAndTheMonthFromItsFirstToItsLastDay) {
    EXPECT_EQ(suivi::cetteSemaine(QDate(2026, 12, 15)),
              (suivi::Periode{QDate(2026, 12, 14), QDate(2026, 12, 20)}));
    // 20 December 2026 is a Sunday and still belongs to the week begun on the 14th.
    EXPECT_EQ(suivi::cetteSemaine(QDate(2026, 12, 20)),
              (suivi::Periode{QDate(2026, 12, 14), QDate(2026, 12, 20)}));
    // A week may straddle two years: this Friday's begins on 28 December.
    EXPECT_EQ(suivi::cetteSemaine(QDate(2027, 1, 1)),
              (suivi::Periode{QDate(2026, 12, 28), QDate(2027, 1, 3)}));
    EXPECT_EQ(suivi::ceMois(QDate(2026, 12, 15)),
              (suivi::Periode{QDate(2026, 12, 1), QDate(2026, 12, 31)}));
    // 2028 is a leap year, so February ends on the 29th.
    EXPECT_EQ(suivi::ceMois(QDate(2028, 2, 10)),
              (suivi::Periode{QDate(2028, 2, 1), QDate(2028, 2, 29)}));
}

TEST(Periode, includesBothEndsAndAnOpenEndHasNoLimit) {
    const suivi::Periode trimestre{QDate(2026, 9, 1), QDate(2026, 12, 18)};
    EXPECT_TRUE(trimestre.contient(QDate(2026, 9, 1)));
    EXPECT_TRUE(trimestre.contient(QDate(2026, 12, 18)));
    EXPECT_FALSE(trimestre.contient(QDate(2026, 8, 31)));
    EXPECT_FALSE(trimestre.contient(QDate(2026, 12, 19)));
    EXPECT_TRUE((suivi::Periode{QDate(2026, 9, 1), {}}).contient(QDate(2099, 1, 1)));
    // With both ends null no day is left out.
    EXPECT_TRUE(suivi::Periode{}.contient(QDate(1999, 1, 1)));
    EXPECT_EQ(suivi::decrire(trimestre), QStringLiteral("du 01/09/2026 au 18/12/2026"));
    EXPECT_EQ(suivi::decrire({QDate(2026, 9, 1), {}}), QStringLiteral("depuis le 01/09/2026"));
    EXPECT_EQ(suivi::decrire({{}, QDate(2026, 9, 1)}), QStringLiteral("jusqu’au 01/09/2026"));
    EXPECT_EQ(suivi::decrire({}), QStringLiteral("toutes les séries"));
}

// The window's chart and the printed ones say the same.
TEST(Periode, anEmptyChartBlamesThePeriodOnlyWhenOneIsChosen) {
    EXPECT_EQ(suivi::aucuneSerie({}), QStringLiteral("Aucune série enregistrée"));
    EXPECT_EQ(suivi::aucuneSerie({QDate(2026, 12, 1), QDate(2026, 12, 31)}),
              QStringLiteral("Aucune série sur cette période"));
    EXPECT_EQ(suivi::aucuneSerie({QDate(2026, 9, 1), {}}),
              QStringLiteral("Aucune série sur cette période"));
}

struct CasDate {
    const char* texte;
    QDate date;  // null: not a date
};

void PrintTo(const CasDate& c, std::ostream* sortie) {
    *sortie << '"' << c.texte << '"';
}

// The forms the files' dates take, day first where day and month may swap.
const CasDate casDates[] = {
    {"05/03/2026", QDate(2026, 3, 5)},
    {"5/3/26", QDate(2026, 3, 5)},
    {"2026-03-05", QDate(2026, 3, 5)},
    {"05.03.2026", QDate(2026, 3, 5)},
    {" 05/03/2026 ", QDate(2026, 3, 5)},
    {"3/14/26", QDate(2026, 3, 14)},
    {"29/02/2028", QDate(2028, 2, 29)},
    {"29/02/2026", QDate()},
    {"31/04/2026", QDate()},
    {"05/03", QDate()},
    {"demain", QDate()},
    {"", QDate()},
    {"00/00/0000", QDate()},
    {"05/03/0000", QDate()},
};

class DateDonnee : public testing::TestWithParam<CasDate> {};

// 3/14/26 is read month first because there is no month 14, while 5/3/26 keeps the day first. Days
// the calendar lacks, a missing year and the year 0 give no date.
TEST_P(DateDonnee, isReadAsTheFilesDatesAre) {
    const auto date = suivi::lireDateDonnee(QString::fromUtf8(GetParam().texte));
    // An empty optional becomes a null QDate here, the value the table holds for a text that is no
    // date.
    EXPECT_EQ(date.value_or(QDate()), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(Cas, DateDonnee, testing::ValuesIn(casDates));

}  // namespace
