/*
 * Builds a pupil's file in memory, result lines placed after the lines that lignesNouvelEleve
 * gives.
 */
#include "fichier_eleve.h"

namespace progression {

std::string fichierEleve(std::string_view niveau, const std::vector<std::string>& resultats) {
    std::vector<std::string> tout = lignesNouvelEleve(niveau);
    tout.insert(tout.end(), resultats.begin(), resultats.end());
    return contenu(tout);
}

}  // namespace progression
