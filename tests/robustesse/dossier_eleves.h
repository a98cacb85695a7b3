#pragma once

// The pupil folder the robustness tests play in.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "progression/dossier.h"

// Lucas's file at level 3 after one series on 5 March 2013 with 4 points.
inline const std::string ancienFichier =
    "Ton niveau :\r\n3\r\nTes résultats :\r\n"
    "05/03/2013 -> Niveau 3. Nombres 0 à 6 : 4 point(s).\r\n";

// The file at `chemin` with these bytes, its folders made first.
inline void mettreFichier(const std::filesystem::path& chemin, const std::string& contenu) {
    std::filesystem::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary) << contenu;
}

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
