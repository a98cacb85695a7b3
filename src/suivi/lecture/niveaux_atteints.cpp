/*
 * Turns the count of pupils per level into the bars of the class chart: levels below 1, then the
 * table's levels, then every level passed, then level unknown. A group without pupils adds no bar.
 */
#include "suivi/lecture/niveaux_atteints.h"

#include <algorithm>

#include "progression/niveaux.h"
#include "suivi/lecture/niveau.h"

namespace suivi {

std::vector<LigneNiveaux> lignesNiveaux(const Synthese& synthese) {
    std::vector<LigneNiveaux> lignes;
    const auto& parNiveau = synthese.parNiveau;
    // The bounds start crossed, so that the loop from bas to haut does not run when no pupil
    // stands inside the table. Pupils at 3 and 5 give bars 3, 4 and 5, with 4 at zero.
    int bas = progression::niveauxDisponibles + 1;
    int haut = 0;
    for (const auto& [niveau, eleves] : parNiveau) {
        if (niveau >= 1 && niveau <= progression::niveauxDisponibles) {
            bas = std::min(bas, niveau);
            haut = std::max(haut, niveau);
        }
    }
    for (const auto& [niveau, eleves] : parNiveau) {
        if (niveau < 1) {
            lignes.push_back({sensNiveau(niveau), eleves});
        }
    }
    for (int niveau = bas; niveau <= haut; ++niveau) {
        const auto trouve = parNiveau.find(niveau);
        lignes.push_back({sensNiveau(niveau), trouve == parNiveau.end() ? 0 : trouve->second});
    }
    int tous = 0;
    for (const auto& [niveau, eleves] : parNiveau) {
        tous += niveau > progression::niveauxDisponibles ? eleves : 0;
    }
    if (tous > 0) {
        lignes.push_back({QString::fromUtf8(tousLesNiveaux), tous});
    }
    if (synthese.sansNiveau > 0) {
        lignes.push_back({QStringLiteral("niveau inconnu"), synthese.sansNiveau});
    }
    return lignes;
}

}  // namespace suivi
