#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The two writes of a pupil's file, each under the pupil folder's lock (lock.h), so that
// several games sharing the folder never write from a stale copy nor register a name twice.
// Failures throw tk::FileError with a message for the general error box.
namespace fichier {

// Appends `nouvelles`, in order, to the pupil's file as it is on disk now, behind the lines
// another game may have recorded since `chargees` were read from it. The level line is `niveau`,
// this game's decision; when the file changed meanwhile, the disk's level if it is higher, so
// that a pupil never loses a level passed on another computer. A file gone or emptied meanwhile
// is written again from `chargees`. Returns the lines written.
std::vector<std::string> ajouterLignes(const std::filesystem::path& chemin,
                                       const std::vector<std::string>& chargees,
                                       std::int32_t niveau,
                                       const std::vector<std::string>& nouvelles);

// Creates a new pupil's file holding `lignes`, unless a pupil's file of that name exists once
// the lock is granted: false then, and nothing is written.
bool creerEleve(const std::filesystem::path& chemin, const std::vector<std::string>& lignes);

}  // namespace fichier
