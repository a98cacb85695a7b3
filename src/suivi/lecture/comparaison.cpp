/*
 * Works out each pupil's figures for two periods and adds them up for the class, then words them
 * as the rows of a table. Each figure comes from bilan, called once for the period itself and,
 * when it has a start date, once more for all that came before it. The days played are gathered in
 * one set per period while the pupils are gone through, because they cannot be added up like the
 * other figures.
 */
#include "suivi/lecture/comparaison.h"

#include <QLocale>
#include <set>

#include "suivi/lecture/bilan.h"

namespace suivi {
namespace {

// The level at the start of the period: where the day before left the pupil; with no start
// date, the level of the first series ever played.
std::optional<int> niveauAuDebut(const Eleve& eleve, const Periode& periode,
                                 const QDate& aujourdhui) {
    // For a period that starts on 8 March, this is the level at the end of 7 March, taken over the
    // whole history up to that day.
    if (periode.debut) {
        return bilan(eleve, {std::nullopt, periode.debut->addDays(-1)}, aujourdhui).niveau;
    }
    if (eleve.historique && eleve.historique->size() > 0) {
        return eleve.historique->niveau(0);
    }
    return std::nullopt;
}

ChiffresPeriode chiffres(const Eleve& eleve, const Periode& periode, const QDate& aujourdhui,
                         std::set<QDate>& joursDeLaClasse) {
    const Bilan b = bilan(eleve, periode, aujourdhui);
    ChiffresPeriode c;
    c.series = static_cast<qint64>(b.series.size());
    c.minutes = b.minutes();
    c.jours = static_cast<qint64>(b.jours.size());
    joursDeLaClasse.insert(b.jours.begin(), b.jours.end());
    const std::optional<int> debut = niveauAuDebut(eleve, periode, aujourdhui);
    // From level 4 to level 6 gives 2. With either end unknown the figure stays none, which is
    // shown as an empty text and not as 0.
    if (debut && b.niveau) {
        c.niveauxGagnes = *b.niveau - *debut;
    }
    return c;
}

// Leaves `jours` alone: comparer sets it from the set of days. The minutes are added already
// rounded, so the class's total is the sum of its pupils' figures: two pupils with 90 seconds each
// count 2 + 2 = 4.
void ajouter(ChiffresPeriode& classe, const ChiffresPeriode& eleve) {
    // A pupil without a figure adds nothing, and the class has none as long as no pupil has one.
    if (eleve.niveauxGagnes) {
        classe.niveauxGagnes = classe.niveauxGagnes.value_or(0) + *eleve.niveauxGagnes;
    }
    classe.series += eleve.series;
    classe.minutes += eleve.minutes;
}

}  // namespace

Comparaison comparer(const std::vector<Eleve>& eleves, const Periode& premiere,
                     const Periode& seconde, const QDate& aujourdhui) {
    Comparaison c{premiere, seconde, {}, {}};
    std::set<QDate> joursPremiere;
    std::set<QDate> joursSeconde;
    for (const Eleve& eleve : eleves) {
        c.eleves.emplace_back(chiffres(eleve, premiere, aujourdhui, joursPremiere),
                              chiffres(eleve, seconde, aujourdhui, joursSeconde));
        ajouter(c.classe.first, c.eleves.back().first);
        ajouter(c.classe.second, c.eleves.back().second);
    }
    // Two pupils who played on the same Monday make one day for the class, not two.
    c.classe.first.jours = static_cast<qint64>(joursPremiere.size());
    c.classe.second.jours = static_cast<qint64>(joursSeconde.size());
    return c;
}

QString texteNiveauxGagnes(const std::optional<int>& niveaux) {
    if (!niveaux) {
        return {};
    }
    if (*niveaux > 0) {
        return QStringLiteral("+%1").arg(*niveaux);
    }
    // The sign is written in the text as a true minus, so the number is negated first to keep it
    // from bringing its own hyphen.
    return *niveaux < 0 ? QStringLiteral("−%1").arg(-*niveaux) : QStringLiteral("0");
}

QStringList titresComparaison() {
    return {
        QStringLiteral("Élève"),
        QStringLiteral("Niveaux gagnés\n1re période"),
        QStringLiteral("Niveaux gagnés\n2de période"),
        QStringLiteral("Séries\n1re période"),
        QStringLiteral("Séries\n2de période"),
        QStringLiteral("Minutes de jeu\n1re période"),
        QStringLiteral("Minutes de jeu\n2de période"),
        QStringLiteral("Jours joués\n1re période"),
        QStringLiteral("Jours joués\n2de période"),
    };
}

QStringList textesComparaison(const QString& nom,
                              const std::pair<ChiffresPeriode, ChiffresPeriode>& c) {
    const QLocale francais(QLocale::French, QLocale::France);
    QStringList textes{nom};
    textes << texteNiveauxGagnes(c.first.niveauxGagnes)
           << texteNiveauxGagnes(c.second.niveauxGagnes);
    // Each figure gives its two periods side by side. With the name and the levels that makes 1 +
    // 2 + 3 × 2 = 9 texts, which must keep the order of titresComparaison.
    for (const auto membre :
         {&ChiffresPeriode::series, &ChiffresPeriode::minutes, &ChiffresPeriode::jours}) {
        textes << francais.toString(c.first.*membre) << francais.toString(c.second.*membre);
    }
    return textes;
}

}  // namespace suivi
