#include <algorithm>
#include <string>
#include <system_error>

#include "progression/dossier.h"
#include "toolkit/controls.h"
#include "unit1/form1.h"
#include "unit1/pupils/folder_listing.h"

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

    const ContenuDossier contenu = listerDossier(dossier);
    for (const std::string& nom : contenu.repertoires) {
        ListBox1.addLine(nom);
    }
    // A rewrite cut short may leave its temporary file behind: it is no pupil, nor is the
    // folder's lock file.
    for (const std::string& nom : contenu.eleves) {
        if (progression::estUnEleve(nom, false)) {
            ComboBox1.addItem(nom);
        }
    }
    ComboBox1.sort();
}
