#include "unit1/pupils/locked_writes.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "progression/format.h"
#include "unit1/pupils/files.h"
#include "unit1/pupils/lock.h"

namespace fichier {
namespace {

// Whether `contenu` is `lignes` as the game writes them, each ended by CR LF.
bool memesLignes(std::string_view contenu, const std::vector<std::string>& lignes) {
    const std::string_view fin = progression::finDeLigne;
    for (const std::string& ligne : lignes) {
        if (!contenu.starts_with(ligne) || !contenu.substr(ligne.size()).starts_with(fin)) {
            return false;
        }
        contenu.remove_prefix(ligne.size() + fin.size());
    }
    return contenu.empty();
}

// The lock lies beside the real file, where every game that reaches it, by a link or not,
// looks for it.
std::filesystem::path dossierReel(const std::filesystem::path& chemin) {
    return cheminReel(chemin).parent_path();
}

}  // namespace

std::vector<std::string> ajouterLignes(const std::filesystem::path& chemin,
                                       const std::vector<std::string>& chargees,
                                       std::int32_t niveau,
                                       const std::vector<std::string>& nouvelles) {
    const Verrou verrou(dossierReel(chemin), chemin.filename().string());
    // Most often the file holds what this game last wrote or loaded, byte for byte: then the
    // loaded lines serve, and the file's 10,000 lines are not taken apart again. An empty file
    // holds none of them: nothing there may erase them.
    std::optional<std::vector<std::string>> changees;
    const std::optional<std::string> contenu = lireSiPresent(chemin);
    if (contenu && !contenu->empty() && !memesLignes(*contenu, chargees)) {
        std::vector<std::string> lues = progression::lignes(*contenu);
        if (lues != chargees) {
            changees = std::move(lues);
        }
    }
    if (changees && changees->size() > 1) {
        niveau = std::max(niveau, progression::entier((*changees)[1]).value_or(niveau));
    }
    std::vector<std::string> lignes =
        progression::lignesReecrites(niveau, changees ? *changees : chargees, nouvelles);
    remplacer(chemin, progression::contenu(lignes), [&verrou] { verrou.verifier(); });
    return lignes;
}

bool creerEleve(const std::filesystem::path& chemin, const std::vector<std::string>& lignes) {
    const Verrou verrou(dossierReel(chemin), chemin.filename().string());
    if (eleveExiste(chemin)) {
        return false;
    }
    remplacer(chemin, progression::contenu(lignes), [&verrou] { verrou.verifier(); });
    return true;
}

}  // namespace fichier
