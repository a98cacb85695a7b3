#pragma once

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

#include "suivi/lecture/classe.h"
#include "suivi/lecture/periode.h"

// Two periods side by side, the first term against the second say: for each pupil and for the
// class, the levels gained, the series, the minutes and the days played in each.
namespace suivi {

struct ChiffresPeriode {
    // The level at the period's end less the level at its start; none when either cannot be
    // told. Below zero when the teacher lowered the level.
    std::optional<int> niveauxGagnes;
    qint64 series = 0;
    qint64 minutes = 0;
    qint64 jours = 0;  // for the class: the days on which any pupil played
};

struct Comparaison {
    Periode premiere;
    Periode seconde;
    // One pair a pupil, in the order of the pupils given.
    std::vector<std::pair<ChiffresPeriode, ChiffresPeriode>> eleves;
    // The class: the levels gained and the series and minutes added up over the pupils.
    std::pair<ChiffresPeriode, ChiffresPeriode> classe;
};

Comparaison comparer(const std::vector<Eleve>& eleves, const Periode& premiere,
                     const Periode& seconde, const QDate& aujourdhui);

// "+2", "0", "−1", "" when it cannot be told.
QString texteNiveauxGagnes(const std::optional<int>& niveaux);

// The columns' titles, on screen and on paper, and a row's texts under them.
QStringList titresComparaison();
QStringList textesComparaison(const QString& nom,
                              const std::pair<ChiffresPeriode, ChiffresPeriode>& chiffres);

}  // namespace suivi
