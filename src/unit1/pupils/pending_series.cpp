#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "fichiers/locked_writes.h"
#include "toolkit/controls.h"
#include "unit1/form1.h"

// Pupil by pupil, so that a file that cannot be written holds back no other pupil's series.
std::optional<std::string> TForm1::ecrireSeriesEnAttente() {
    std::vector<std::string> eleves;
    for (const SerieEnAttente& serie : seriesEnAttente) {
        if (std::find(eleves.begin(), eleves.end(), serie.eleve) == eleves.end()) {
            eleves.push_back(serie.eleve);
        }
    }
    std::optional<std::string> echec;
    for (const std::string& eleve : eleves) {
        try {
            ecrireSeriesDe(eleve);
        } catch (const std::exception& erreur) {
            if (!echec) {
                echec = erreur.what();
            }
        }
    }
    return echec;
}

// A pupil's series go in one rewrite, in the order played, and the level line is the level the
// last of them reached. The pupil's lines as last loaded are kept until they are written, in
// case another pupil is loaded meanwhile.
void TForm1::ecrireSeriesDe(const std::string& eleve) {
    std::vector<std::string> lignes;
    std::int32_t niveau = 0;
    for (const SerieEnAttente& serie : seriesEnAttente) {
        if (serie.eleve == eleve) {
            lignes.push_back(serie.ligne());
            niveau = serie.niveauAtteint;
        }
    }
    const bool charge = fichierCharge == eleve;
    const std::filesystem::path chemin = cheminDossier() / eleve;
    SeriesAcquises& acquises = seriesAcquises[chemin];
    std::vector<std::string> ecrites;
    try {
        ecrites = fichier::ajouterLignes(chemin, charge ? lignesChargees : lignesConnues.at(eleve),
                                         niveau, lignes, acquises.lignes);
    } catch (...) {
        if (charge) {
            lignesConnues[eleve] = lignesChargees;
        }
        throw;
    }
    acquises.lignes.insert(acquises.lignes.end(), lignes.begin(), lignes.end());
    acquises.niveau = niveau;
    std::erase_if(seriesEnAttente,
                  [&](const SerieEnAttente& serie) { return serie.eleve == eleve; });
    lignesConnues.erase(eleve);
    if (!charge) {
        return;
    }
    // The level on screen follows the file only where another game raised it: the level
    // commands chosen since the series are the pupil's own.
    const std::int32_t niveauAvant = etat.niveau;
    charger(eleve, std::move(ecrites));
    if (etat.niveau == niveau) {
        etat.niveau = niveauAvant;
    }
}

void TForm1::retablirSeriesAcquises() {
    for (const auto& [chemin, acquises] : seriesAcquises) {
        if (acquises.lignes.empty()) {
            continue;
        }
        try {
            fichier::retablirLignes(chemin, acquises.niveau, acquises.lignes);
        } catch (const std::exception& erreur) {
            std::fprintf(stderr, "boulier : %s\n", erreur.what());
        }
    }
}

std::string TForm1::messageDEchec(Moment moment, const std::string& raison) const {
    const char* etatDeLaSerie = moment == Moment::EnJeu ? " n'est pas encore enregistrée : "
                                                        : " n'a pas été enregistrée : ";
    std::string enAttente;
    for (const SerieEnAttente& serie : seriesEnAttente) {
        enAttente += "La série de " + serie.eleve + etatDeLaSerie + serie.ligne() + "\r";
    }
    if (moment == Moment::AvantDeQuitter) {
        return enAttente + raison;
    }
    if (enAttente.empty()) {
        return raison;
    }
    return raison + "\r" + enAttente +
           "Le jeu réessaiera à la fin de la prochaine série et à la fermeture.";
}
