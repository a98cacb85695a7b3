#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// What the pupil folder holds, in the order the system lists it.
struct ContenuDossier {
    std::vector<std::string> repertoires;  // the two dot entries first
    std::vector<std::string> eleves;       // every entry that is not a directory
};

// A listing that fails part way keeps what it has listed, the two dot entries included; a folder
// that cannot be listed at all holds nothing. A test hands its own `Parcours`, a directory
// iterator that fails part way.
template <class Parcours = std::filesystem::directory_iterator>
ContenuDossier listerDossier(const std::filesystem::path& dossier) {
    std::error_code erreur;
    Parcours entree(dossier, erreur);
    if (erreur) {
        return {};
    }
    ContenuDossier contenu{{".", ".."}, {}};
    for (; !erreur && entree != Parcours(); entree.increment(erreur)) {
        std::error_code typeInconnu;
        const bool repertoire = entree->is_directory(typeInconnu);
        (repertoire ? contenu.repertoires : contenu.eleves)
            .push_back(entree->path().filename().string());
    }
    return contenu;
}
