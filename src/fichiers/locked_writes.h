#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fichiers/error.h"

// The two writes of a pupil's file, each under the pupil folder's lock (lock.h), so that
// several games sharing the folder never write from a stale copy nor register a name twice.
// Failures throw Erreur (error.h).
namespace fichier {

// The pupil's file is no longer at its name: moved, renamed or archived on purpose. The game
// follows it where the teachers' view noted the move, and never makes it again under the old
// name with the lines it loaded.
class FichierParti : public Erreur {
public:
    using Erreur::Erreur;
};

// Appends `nouvelles`, in order, to the pupil's file as it is on disk now, behind the lines
// another game may have recorded since `chargees` were read from it. The level line is `niveau`,
// this game's decision; when the file changed meanwhile, the disk's level if it is higher, so
// that a pupil never loses a level passed on another computer; but the file's level as it stands
// when `niveauDuSuivi`, asked under the lock, says the teacher set it since this game loaded the
// file. A file emptied meanwhile is written again from `chargees`; a file gone throws
// FichierParti. `acquises` are the lines this game wrote there before, in order: any the file
// no longer holds is written back first, said on standard error. Returns the lines written.
std::vector<std::string> ajouterLignes(const std::filesystem::path& chemin,
                                       const std::vector<std::string>& chargees,
                                       std::int32_t niveau,
                                       const std::vector<std::string>& nouvelles,
                                       const std::vector<std::string>& acquises = {},
                                       const std::function<bool()>& niveauDuSuivi = {});

// Writes back, in order, those of `acquises` that the pupil's file no longer holds, each line
// with its own date; the level line the higher of the file's and `niveau`, but the file's as it
// stands when `niveauDuSuivi`, asked under the lock, says the teacher set it since this game
// last wrote there. A file that is gone is not made again. True when the file was rewritten.
bool retablirLignes(const std::filesystem::path& chemin, std::int32_t niveau,
                    const std::vector<std::string>& acquises,
                    const std::function<bool()>& niveauDuSuivi = {});

// Creates a new pupil's file holding `lignes`, unless a pupil's file of that name exists once
// the lock is granted: false then, and nothing is written.
bool creerEleve(const std::filesystem::path& chemin, const std::vector<std::string>& lignes);

}  // namespace fichier
