#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "toolkit/controls.h"
#include "unit1/form1.h"
#include "unit1/pupils/fichier.h"

std::filesystem::path TForm1::cheminDossier() const {
    return cheminDossier(etat.dossierEleves);
}

// The folder is written with backslashes; on this system the only separator is the slash.
std::filesystem::path TForm1::cheminDossier(const std::string& dossier) const {
    std::string chemin = dossier;
    std::replace(chemin.begin(), chemin.end(), '\\', '/');
    return racine / chemin;
}

// Every entry of the folder that is not a directory is a pupil; directories, the two dot
// entries first, go to the results list instead.
void TForm1::Toutdebut() {
    const std::filesystem::path dossier = cheminDossier();
    std::error_code erreur;
    std::filesystem::create_directories(dossier, erreur);

    ComboBox1.clear();
    ComboBox1.setText("Qui joue ?");

    std::vector<std::string> repertoires{".", ".."};
    std::vector<std::string> eleves;
    std::filesystem::directory_iterator entree(dossier, erreur);
    for (; !erreur && entree != std::filesystem::directory_iterator(); entree.increment(erreur)) {
        std::error_code typeInconnu;
        const bool repertoire = entree->is_directory(typeInconnu);
        std::string nom = entree->path().filename().string();
        if (repertoire) {
            repertoires.push_back(std::move(nom));
        } else if (!fichier::estTemporaire(nom)) {
            eleves.push_back(std::move(nom));
        }
    }
    if (!erreur) {
        for (const std::string& nom : repertoires) {
            ListBox1.addLine(nom);
        }
        for (const std::string& nom : eleves) {
            ComboBox1.addItem(nom);
        }
    }
    ComboBox1.sort();
}
