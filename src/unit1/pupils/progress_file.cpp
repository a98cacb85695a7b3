#include <string>
#include <system_error>
#include <vector>

#include "progression/format.h"
#include "toolkit/controls.h"
#include "unit1/form1.h"
#include "unit1/pupils/fichier.h"

namespace {
constexpr char nomAucunJoueur[] = "null";
}  // namespace

// A name that is not a plain file name designates no file, so it never reaches the disk.
bool TForm1::fichierEleveExiste(const std::string& nom) const {
    if (!progression::nomFichierSimple(nom)) {
        return false;
    }
    std::error_code erreur;
    const auto statut = std::filesystem::status(cheminDossier() / nom, erreur);
    return std::filesystem::exists(statut) && !std::filesystem::is_directory(statut);
}

void TForm1::inscrit(const std::string& nom, const std::string& niveauTexte,
                     const std::string& dossier) {
    if (!progression::nomFichierSimple(nom)) {
        return;
    }
    fichier::remplacer(cheminDossier(dossier) / nom,
                       progression::contenu({progression::etiquetteNiveau, niveauTexte,
                                             progression::etiquetteResultats}));
}

void TForm1::chargeinfos() {
    charger(ComboBox1.text());
}

void TForm1::charger(const std::string& nom) {
    ListBox1.clear();
    lignesChargees.clear();
    fichierCharge.clear();
    etat.nomJoueur = nom;
    if (!fichierEleveExiste(nom)) {
        return;
    }
    std::vector<std::string> lignes = progression::lignes(fichier::lire(cheminDossier() / nom));
    const std::string ligneNiveau = lignes.size() > 1 ? lignes[1] : std::string();
    const auto niveau = progression::entier(ligneNiveau);
    if (!niveau) {
        throw tk::FileError("\"" + ligneNiveau + "\" is an invalid integer");
    }
    etat.niveau = *niveau;
    for (const std::string& ligne : lignes) {
        ListBox1.addLine(ligne);
    }
    lignesChargees = std::move(lignes);
    fichierCharge = nom;
    BitBtn1.setEnabled(true);
    Form1.setCaption(" Identifier une quantité en constellation. Tu es " + etat.nomJoueur +
                     " et tu joues au niveau " + std::to_string(etat.niveau) + ".");
}

// The older lines come from the last load of this very file: after a failed load, or with
// another pupil's lines on show, writing them would lose the pupil's results, so nothing is
// written and the user is told. The reload names the pupil who played, not the player box,
// which a registration may have set to its starting text meanwhile. Once the line is written
// the series counts as recorded, even if the reload fails: a retry must not write it twice.
void TForm1::enregistrer(const std::string& nom, const std::string& ligne, int niveauFichier) {
    if (etat.points == 0 || etat.nomJoueur == nomAucunJoueur || etat.serieEnregistree == 1 ||
        !progression::nomFichierSimple(nom)) {
        etat.serieEnregistree = 1;
        return;
    }
    if (fichierCharge != nom) {
        throw tk::FileError("Le fichier « " + nom +
                            " » n'a pas pu être chargé : la série n'y est pas enregistrée.");
    }
    std::vector<std::string> nouvelles{progression::etiquetteNiveau, std::to_string(niveauFichier)};
    if (lignesChargees.size() > 2) {
        nouvelles.insert(nouvelles.end(), lignesChargees.begin() + 2, lignesChargees.end());
    }
    nouvelles.push_back(ligne);
    fichier::remplacer(cheminDossier() / nom, progression::contenu(nouvelles));
    etat.serieEnregistree = 1;
    charger(nom);
}
