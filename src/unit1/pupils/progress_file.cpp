#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fichiers/files.h"
#include "fichiers/locked_writes.h"
#include "progression/format.h"
#include "toolkit/controls.h"
#include "toolkit/file_error.h"
#include "unit1/form1.h"

namespace {
constexpr char nomAucunJoueur[] = "null";
}  // namespace

// A name that is not a plain file name designates no file, so it never reaches the disk.
bool TForm1::fichierEleveExiste(const std::string& nom) const {
    if (!progression::nomFichierSimple(nom)) {
        return false;
    }
    return fichier::eleveExiste(cheminDossier() / nom);
}

// Another game sharing the folder may have registered the name since it was checked: the
// check is made again under the folder's lock, and the registration then refused.
bool TForm1::inscrit(const std::string& nom, const std::string& niveauTexte,
                     const std::string& dossier) {
    if (!progression::nomFichierSimple(nom)) {
        return false;
    }
    return fichier::creerEleve(cheminDossier(dossier) / nom,
                               progression::lignesNouvelEleve(niveauTexte));
}

void TForm1::chargeinfos() {
    charger(ComboBox1.text());
}

// `ecrites` are the lines just written to the file: they are shown as written, without reading
// the file again.
void TForm1::charger(const std::string& nom, std::optional<std::vector<std::string>> ecrites) {
    ListBox1.clear();
    lignesChargees.clear();
    fichierCharge.clear();
    etat.nomJoueur = nom;
    // Read before the file: a move the teacher makes in between is then one the game follows.
    const bool enAttente = std::any_of(seriesEnAttente.begin(), seriesEnAttente.end(),
                                       [&](const SerieEnAttente& s) { return s.eleve == nom; });
    if (!ecrites && !enAttente) {
        noteVue[nom] = noteDuSuivi().size();
        fichiersSuivis.erase(nom);
    }
    if (!ecrites && !fichierEleveExiste(nom)) {
        return;
    }
    std::vector<std::string> lignes =
        ecrites ? std::move(*ecrites) : progression::lignes(fichier::lire(cheminDossier() / nom));
    const std::string ligneNiveau = lignes.size() > 1 ? lignes[1] : std::string();
    const auto niveau = progression::entier(ligneNiveau);
    if (!niveau) {
        throw tk::FileError("\"" + ligneNiveau + "\" is an invalid integer");
    }
    etat.niveau = *niveau;
    // A series still waiting for its line has decided the pupil's level already.
    for (const SerieEnAttente& serie : seriesEnAttente) {
        if (serie.eleve == nom) {
            etat.niveau = serie.niveauAtteint;
        }
    }
    for (const std::string& ligne : lignes) {
        ListBox1.addLine(ligne);
    }
    lignesChargees = std::move(lignes);
    fichierCharge = nom;
    BitBtn1.setEnabled(true);
    Form1.setCaption(" Identifier une quantité en constellation. Tu es " + etat.nomJoueur +
                     " et tu joues au niveau " + std::to_string(etat.niveau) + ".");
}

// The line goes after what the file holds on disk now, read again under the folder's lock; the
// lines last loaded tell whether another game changed it meanwhile, so they must be this very
// pupil's: after a failed load nothing is written and the user is told, with the line.
std::optional<std::string> TForm1::enregistrer(const SerieEnAttente& serie) {
    std::optional<std::string> refus;
    if (etat.serieEnregistree == 0 && serie.eleve != nomAucunJoueur &&
        progression::nomFichierSimple(serie.eleve)) {
        if (fichierCharge == serie.eleve || lignesConnues.contains(serie.eleve)) {
            seriesEnAttente.push_back(serie);
        } else {
            refus = "Le fichier « " + serie.eleve +
                    " » n'a pas pu être chargé : cette série n'y est pas enregistrée : " +
                    serie.ligne();
        }
    }
    etat.serieEnregistree = 1;
    const std::optional<std::string> echec = ecrireSeriesEnAttente();
    if (refus && echec) {
        return *refus + "\r" + *echec;
    }
    return refus ? refus : echec;
}
