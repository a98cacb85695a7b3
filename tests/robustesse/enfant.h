#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "progression/dossier.h"

// A scenario run in a child process, so that it may kill itself or change its user without
// touching the test that started it.
struct FinEnfant {
    bool termine = false;  // ended before the deadline
    int signal = 0;        // the signal that ended it, or 0
    int code = -1;         // its exit code when it exited
    std::string sortie;    // what it wrote to its report
};

// Runs `scenario` in a forked child; what it writes to the stream comes back in `sortie`. A
// child still running at the deadline is killed and reported as not ended.
FinEnfant dansUnEnfant(const std::function<void(std::string& rapport)>& scenario,
                       std::chrono::seconds delai = std::chrono::seconds(60));

// Lucas's file at level 3 after one series on 5 March 2013 with 4 points.
inline const std::string ancienFichier =
    "Ton niveau :\r\n3\r\nTes résultats :\r\n"
    "05/03/2013 -> Niveau 3. Nombres 0 à 6 : 4 point(s).\r\n";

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
