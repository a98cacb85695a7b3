#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "fichiers/files.h"
#include "fichiers/locked_writes.h"
#include "progression/format.h"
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

// The note lies beside the pupil folder as the system has it, links followed, where the
// teachers' view finds it too.
std::filesystem::path TForm1::dossierReelDesEleves() const {
    std::error_code erreur;
    const std::filesystem::path reel = std::filesystem::canonical(cheminDossier(), erreur);
    return erreur ? cheminDossier().lexically_normal().parent_path() : reel;
}

std::filesystem::path TForm1::dossierDeLaNote() const {
    return dossierReelDesEleves().parent_path();
}

// A note that cannot be read (a folder, a pipe, garbage in its place) holds no entry: the game
// then follows no file.
std::vector<progression::EntreeDuSuivi> TForm1::noteDuSuivi() const {
    try {
        const std::optional<std::string> contenu = fichier::lireSiPresent(
            dossierDeLaNote() / progression::nomNoteDuSuivi, nullptr, nullptr, true);
        return contenu ? progression::lireNoteDuSuivi(*contenu)
                       : std::vector<progression::EntreeDuSuivi>{};
    } catch (const std::exception&) {
        return {};
    }
}

// A pupil's series go in one rewrite, in the order played, and the level line is the level the
// last of them reached, unless the teacher set it since. The pupil's lines as last loaded are
// kept until they are written, in case another pupil is loaded meanwhile. A file the teacher
// moved is followed where the note says, the lines it held with it.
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
    const std::string dansLaNote = fichiersSuivis.contains(eleve)
                                       ? fichiersSuivis.at(eleve)
                                       : dossierReelDesEleves().filename().string() + "/" + eleve;
    const std::size_t vue =
        noteVue.contains(eleve) ? noteVue.at(eleve) : std::numeric_limits<std::size_t>::max();
    std::string ici = dansLaNote;
    std::size_t lue = vue;
    const auto niveauDuSuivi = [&] {
        const std::vector<progression::EntreeDuSuivi> note = noteDuSuivi();
        lue = note.size();
        const progression::Suite suite = progression::suivre(note, vue, dansLaNote);
        return suite.niveauFixe && suite.chemin == ici;
    };
    const auto cheminDe = [&](const std::string& note) {
        return fichiersSuivis.contains(eleve) || note != dansLaNote ? dossierDeLaNote() / note
                                                                    : cheminDossier() / eleve;
    };
    std::vector<std::string> ecrites;
    try {
        const std::vector<std::string>& chargees =
            charge ? lignesChargees : lignesConnues.at(eleve);
        // The teachers' view moves a file and notes it under the same lock: the note then says
        // where it went, or the series waits. It may move it again meanwhile.
        constexpr int deplacementsSuivis = 4;
        for (int suivi = 0;; ++suivi) {
            try {
                ecrites =
                    fichier::ajouterLignes(cheminDe(ici), chargees, niveau, lignes,
                                           seriesAcquises[cheminDe(ici)].lignes, niveauDuSuivi);
                break;
            } catch (const fichier::FichierParti&) {
                const progression::Suite suite =
                    progression::suivre(noteDuSuivi(), vue, dansLaNote);
                if (suite.chemin == ici || suivi == deplacementsSuivis) {
                    throw;
                }
                auto acquises = seriesAcquises.extract(cheminDe(ici));
                ici = suite.chemin;
                if (!acquises.empty()) {
                    acquises.key() = cheminDe(ici);
                    acquises.mapped().ici = ici;
                    seriesAcquises.insert(std::move(acquises));
                }
            }
        }
    } catch (...) {
        if (charge) {
            lignesConnues[eleve] = lignesChargees;
        }
        if (ici != dansLaNote) {
            fichiersSuivis[eleve] = ici;
        }
        throw;
    }
    if (ici != dansLaNote) {
        fichiersSuivis[eleve] = ici;
    }
    if (lue != std::numeric_limits<std::size_t>::max()) {
        noteVue[eleve] = lue;
    }
    SeriesAcquises& acquises = seriesAcquises[cheminDe(ici)];
    acquises.lignes.insert(acquises.lignes.end(), lignes.begin(), lignes.end());
    // The level written, the teacher's where it was: a line written back later keeps it.
    acquises.niveau =
        ecrites.size() > 1 ? progression::entier(ecrites[1]).value_or(niveau) : niveau;
    acquises.noteVue = lue;
    acquises.dansLaNote = ici;
    acquises.ici = ici;
    std::erase_if(seriesEnAttente,
                  [&](const SerieEnAttente& serie) { return serie.eleve == eleve; });
    lignesConnues.erase(eleve);
    if (!charge) {
        return;
    }
    // The level on screen follows the file only where another game raised it or the teacher
    // set it: the level commands chosen since the series are the pupil's own.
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
        // The note is followed from this game's last write there, along the file's moves.
        const auto niveauDuSuivi = [this, &acquises = acquises] {
            const progression::Suite suite =
                progression::suivre(noteDuSuivi(), acquises.noteVue, acquises.dansLaNote);
            return suite.niveauFixe && suite.chemin == acquises.ici;
        };
        try {
            fichier::retablirLignes(chemin, acquises.niveau, acquises.lignes, niveauDuSuivi);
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
