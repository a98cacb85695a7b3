#include <algorithm>
#include <string>
#include <system_error>

#include "toolkit/controls.h"
#include "unit1/form1.h"
#include "unit1/pupils/folder_listing.h"

std::filesystem::path TForm1::cheminDossier() const {
    std::string dossier = etat.dossierEleves;
    std::replace(dossier.begin(), dossier.end(), '\\', '/');
    return racine / dossier;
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
    for (const std::string& nom : contenu.eleves) {
        ComboBox1.addItem(nom);
    }
    ComboBox1.sort();
}
