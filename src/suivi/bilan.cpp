/*
 * Sums up one pupil's file for a period. A first pass over the results keeps the series inside the
 * period for the totals; a second runs over the whole file up to the period's end, because the
 * level and the run without success depend on earlier series too. Both passes rely on the results
 * being in file order, oldest first.
 */
#include "suivi/bilan.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "progression/niveaux.h"
#include "suivi/texte.h"

namespace suivi {
namespace {

// The chain gives at most one remark on the file or its level line, the most basic trouble first,
// and tests ligneNiveau before reading it. The count of unreadable lines is added apart: "Pas de
// ligne de niveau ; 3 lignes illisibles".
QString remarquesDe(const Eleve& eleve) {
    const progression::Releve& releve = eleve.releve;
    const auto illisibles = releve.illisibles.size();
    QStringList remarques;
    if (!eleve.erreur.isEmpty()) {
        remarques << QStringLiteral("Fichier illisible : %1").arg(eleve.erreur);
    } else if (eleve.taille == 0) {
        remarques << QStringLiteral("Fichier vide");
    } else if (!releve.ligneNiveau) {
        remarques << QStringLiteral("Pas de ligne de niveau");
    } else if (releve.ligneNiveau->find_first_not_of(" \t") == std::string::npos) {
        remarques << QStringLiteral("Ligne du niveau vide");
    } else if (!releve.niveau) {
        remarques << QStringLiteral("Niveau illisible : %1")
                         .arg(guillemets(extrait(*releve.ligneNiveau, 20)));
    }
    if (illisibles == 1) {
        remarques << QStringLiteral("1 ligne illisible");
    } else if (illisibles > 1) {
        remarques << QStringLiteral("%1 lignes illisibles").arg(illisibles);
    }
    return remarques.join(QStringLiteral(" ; "));
}

}  // namespace

qint64 Bilan::minutes() const {
    // Rounds to the nearest minute, halves upwards: 90 s give 2, 80 s give 1.
    return std::lround(static_cast<double>(secondes) / 60);
}

Bilan bilan(const Eleve& eleve, const Periode& periode, const QDate& aujourdhui) {
    const std::vector<progression::Resultat>& toutes = eleve.releve.resultats;
    Bilan b;
    b.remarques = remarquesDe(eleve);

    for (const progression::Resultat& r : toutes) {
        const QDate date = enQDate(r.date);
        if (!periode.contient(date)) {
            continue;
        }
        b.series.push_back(r);
        // Counts the full length of a series at its level: level 5 has 100 ticks of 650 ms, so 65
        // s.
        b.secondes += progression::dureeSerieMs(r.niveau) / 1000;
        b.jours.push_back(date);
        // value_or lets the first series set the best score, even when it is 0.
        b.meilleursPoints = std::max(b.meilleursPoints.value_or(r.points), r.points);
    }
    // unique only drops neighbours that are equal, hence the sort first; three series on one day
    // leave one day.
    std::sort(b.jours.begin(), b.jours.end());
    b.jours.erase(std::unique(b.jours.begin(), b.jours.end()), b.jours.end());
    // The last line is the last series played: the game appends, oldest first.
    if (!b.series.empty()) {
        b.derniereDate = enQDate(b.series.back().date);
        b.derniersPoints = b.series.back().points;
    }

    // A period that ended before today shows the pupil as they stood then.
    const bool passee = periode.fin && *periode.fin < aujourdhui;
    const QDate reference = passee ? *periode.fin : aujourdhui;
    const progression::Resultat* derniere = nullptr;
    const progression::Resultat* premiere = nullptr;
    bool plusTard = false;
    for (const progression::Resultat& r : toutes) {
        if (passee && enQDate(r.date) > *periode.fin) {
            plusTard = true;
            continue;
        }
        premiere = premiere ? premiere : &r;
        derniere = &r;
        // Points of 4, 10, 7 and 9 leave a count of 2: the 10 resets it, the last two raise it.
        if (r.points >= progression::seuilPassage) {
            b.seriesSansReussite = 0;
            b.derniereReussite = enQDate(r.date);
        } else {
            ++b.seriesSansReussite;
        }
    }
    // The file's level is the one after its last series. When later series were skipped it is
    // worked out from the last one kept: level 5 with 12 points gives 6, with 8 points 5. With
    // none kept it stays empty.
    if (!plusTard) {
        b.niveau = eleve.releve.niveau;
    } else if (derniere) {
        b.niveau = derniere->niveau + (derniere->points >= progression::seuilPassage ? 1 : 0);
    }
    // Without a success the wait runs from the first series kept; without a series there is no
    // wait to give.
    const std::optional<QDate> depuis =
        b.derniereReussite ? b.derniereReussite
                           : (premiere ? std::optional(enQDate(premiere->date)) : std::nullopt);
    if (depuis) {
        // A series dated after the reference day would give a negative count, so it is held at 0.
        b.joursSansReussite = static_cast<int>(std::max<qint64>(0, depuis->daysTo(reference)));
    }
    b.bloque = b.seriesSansReussite >= seriesPourBloque;
    return b;
}

}  // namespace suivi
