/*
 * Fills and inspects the pupil folder below a game's root: deposerEleve composes a file's text and
 * passes it to deposer, which writes it under the path that dossierEleves gives.
 */
#include "pupil_files.h"

#include <algorithm>
#include <fstream>

#include "fichier_eleve.h"
#include "progression/dossier.h"

std::filesystem::path dossierEleves(const std::filesystem::path& racine) {
    return racine / progression::dossierDesEleves;
}

void deposer(const std::filesystem::path& racine, const std::string& nom,
             const std::string& octets) {
    std::filesystem::create_directories(dossierEleves(racine));
    // The temporary stream closes at the end of the statement, so the file can be read on return.
    std::ofstream(dossierEleves(racine) / nom, std::ios::binary) << octets;
}

void deposerEleve(const std::filesystem::path& racine, const std::string& nom,
                  const std::string& niveau, const std::vector<std::string>& resultats) {
    deposer(racine, nom, progression::fichierEleve(niveau, resultats));
}

std::vector<std::string> temporaires(const std::filesystem::path& dossier) {
    std::vector<std::string> noms;
    for (const auto& entree : std::filesystem::directory_iterator(dossier)) {
        const std::string nom = entree.path().filename().string();
        if (progression::fichierDuJeu(nom) && nom != progression::nomVerrou) {
            noms.push_back(nom);
        }
    }
    // directory_iterator promises no order.
    std::sort(noms.begin(), noms.end());
    return noms;
}
