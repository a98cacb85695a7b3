#include "pupil_files.h"

#include <fstream>

#include "progression/dossier.h"
#include "progression/format.h"

std::filesystem::path dossierEleves(const std::filesystem::path& racine) {
    return racine / progression::dossierDesEleves;
}

void deposer(const std::filesystem::path& racine, const std::string& nom,
             const std::string& octets) {
    std::filesystem::create_directories(dossierEleves(racine));
    std::ofstream(dossierEleves(racine) / nom, std::ios::binary) << octets;
}

void deposerEleve(const std::filesystem::path& racine, const std::string& nom,
                  const std::string& niveau, const std::vector<std::string>& resultats) {
    deposer(racine, nom, progression::fichierEleve(niveau, resultats));
}
