#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The archive and the note of what the teachers' view did to pupils' files, both beside the
// pupil folder (in "Eleves" for "Eleves/BoulesKOVA1"): the view writes the note, the game reads
// it, so that a game playing a pupil follows his file where the teacher moved it, and takes the
// level the teacher set rather than its own.
namespace progression {

// Never inside the pupil folder, where every file is a pupil.
inline constexpr char dossierArchives[] = "Archives";
inline constexpr char nomNoteDuSuivi[] = "deplacements-du-suivi.txt";
inline constexpr char enteteNoteDuSuivi[] =
    "Ce que le suivi des élèves a fait aux fichiers des élèves ; le jeu le lit : n'y touchez pas.";

// One line of the note, the paths written from the note's folder: "BoulesKOVA1/Léo",
// "Archives/Léo", "Archives/2026-2027/Léo".
struct EntreeDuSuivi {
    enum class Geste { deplace, niveau };
    Geste geste = Geste::deplace;
    std::string quand;  // UTC, "2027-01-03T08:15:00Z"
    std::string de;     // the file moved, or whose level was set
    std::string vers;   // where it went
    std::int32_t niveau = 0;
};

std::string ligneDeplacement(std::string_view quand, std::string_view de, std::string_view vers);
std::string ligneNiveau(std::string_view quand, std::string_view de, std::int32_t niveau);

// The entries of the note's text in order; its title and any line not of the note's form are
// left out.
std::vector<EntreeDuSuivi> lireNoteDuSuivi(std::string_view contenu);

// A path of the note that can only lead below the note's folder: one to three plain names.
bool cheminDuSuiviSur(std::string_view chemin);

// Where the file at `chemin` is after the entries from `depuis` on, and whether the teacher
// set its level meanwhile, along the way it went.
struct Suite {
    std::string chemin;
    bool niveauFixe = false;
};
Suite suivre(const std::vector<EntreeDuSuivi>& entrees, std::size_t depuis, std::string chemin);

// The school year of a day, from 1 September to 31 August: "2026-2027" for 3 January 2027.
std::string anneeScolaire(int annee, int mois);

}  // namespace progression
