#include "unit1/pupils/sous_verrou.h"

#include <algorithm>
#include <system_error>

#include "progression/format.h"
#include "unit1/pupils/fichier.h"
#include "unit1/pupils/verrou.h"

namespace fichier {
namespace {

// As the player list sees it: any entry that is not a directory.
bool eleveExiste(const std::filesystem::path& chemin) {
    std::error_code erreur;
    const auto statut = std::filesystem::status(chemin, erreur);
    return std::filesystem::exists(statut) && !std::filesystem::is_directory(statut);
}

// The lock lies beside the real file, where every game that reaches it, by a link or not,
// looks for it.
std::filesystem::path dossierReel(const std::filesystem::path& chemin) {
    return cheminReel(chemin).parent_path();
}

}  // namespace

std::vector<std::string> ajouterLigne(const std::filesystem::path& chemin,
                                      const std::vector<std::string>& chargees, std::int32_t niveau,
                                      const std::string& ligne) {
    const Verrou verrou(dossierReel(chemin), chemin.filename().string());
    std::vector<std::string> surDisque = chargees;
    std::error_code absent;
    if (std::filesystem::exists(std::filesystem::status(chemin, absent))) {
        surDisque = progression::lignes(lire(chemin));
        if (surDisque != chargees && surDisque.size() > 1) {
            niveau = std::max(niveau, progression::entier(surDisque[1]).value_or(niveau));
        }
    }
    std::vector<std::string> lignes{progression::etiquetteNiveau, std::to_string(niveau)};
    if (surDisque.size() > 2) {
        lignes.insert(lignes.end(), surDisque.begin() + 2, surDisque.end());
    }
    lignes.push_back(ligne);
    remplacer(chemin, progression::contenu(lignes));
    return lignes;
}

bool creerEleve(const std::filesystem::path& chemin, const std::vector<std::string>& lignes) {
    const Verrou verrou(dossierReel(chemin), chemin.filename().string());
    if (eleveExiste(chemin)) {
        return false;
    }
    remplacer(chemin, progression::contenu(lignes));
    return true;
}

}  // namespace fichier
