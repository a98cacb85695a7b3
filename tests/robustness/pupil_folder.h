#pragma once

// The pupil folder the robustness tests play in.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fichier_eleve.h"
#include "progression/dossier.h"
#include "progression/format.h"

// Lucas's file at level 3 with `series` results of 4 points on 5 March 2013, written as the
// game writes it.
inline std::string fichierDeLucas(int series = 1) {
    const std::vector<std::string> resultats(static_cast<std::size_t>(series),
                                             progression::ligneResultat("05/03/2013", 3, 0, 6, 4));
    return progression::fichierEleve("3", resultats);
}

// Lucas's file at level 3 after one series.
inline const std::string ancienFichier = fichierDeLucas();

// The names a folder holds, in order.
inline std::vector<std::string> entrees(const std::filesystem::path& dossier) {
    std::vector<std::string> noms;
    for (const auto& entree : std::filesystem::directory_iterator(dossier)) {
        noms.push_back(entree.path().filename().string());
    }
    std::sort(noms.begin(), noms.end());
    return noms;
}

// The same without the folder's lock file, which a game makes at its first write there and
// keeps.
inline std::vector<std::string> entreesHorsVerrou(const std::filesystem::path& dossier) {
    std::vector<std::string> noms = entrees(dossier);
    std::erase(noms, progression::nomVerrou);
    return noms;
}
