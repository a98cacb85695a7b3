#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "suivi/lecture/historique.h"
#include "suivi/lecture/periode.h"
#include "suivi/lecture/releve.h"

namespace suivi {

// So many series since the last one passed and the pupil is marked as stuck.
inline constexpr int seriesPourBloque = 5;

// A pupil's figures over a period: the row of the class table, the chart, the page.
struct Bilan {
    // The level reached at the end of the period: the file's level, unless the period ended
    // before some series of the file (or the file's level is unreadable), then the level that
    // the last series before its end left, or, with none before, the one the next was played at.
    std::optional<int> niveau;
    // Level 32 passed by the end of the period: the game has the pupil replay its last levels
    // since, and `niveau` is the one replayed.
    bool tousReussis = false;
    SeriesChoisies series;     // those of the period, in the order played
    qint64 secondes = 0;       // each series lasts its level's length
    std::vector<QDate> jours;  // the days played, in date order
    std::optional<QDate> derniereDate;
    std::optional<int> derniersPoints;
    std::optional<int> meilleursPoints;
    // Since the last series passed, at the end of the period (today when it ends later): the
    // series of the period played since, and the days gone by. A pupil who never passed a
    // series counts from the first one. Who passed all 32 levels is never stuck.
    int seriesSansReussite = 0;
    std::optional<int> joursSansReussite;
    std::optional<QDate> derniereReussite;
    bool bloque = false;
    QString remarques;  // what is wrong with the file, in words; empty when nothing is

    // The time played, in whole minutes as every view shows it.
    qint64 minutes() const;
};

Bilan bilan(const Eleve& eleve, const Periode& periode, const QDate& aujourdhui);

}  // namespace suivi
