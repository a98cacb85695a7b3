#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "fichier_eleve.h"

// The pupil folder below a game's working directory, and pupils' files put there before the
// game reads them.
std::filesystem::path dossierEleves(const std::filesystem::path& racine);

// The file `nom` in the pupil folder with exactly these bytes, the folders made first.
void deposer(const std::filesystem::path& racine, const std::string& nom,
             const std::string& octets);

// A pupil's file as the game writes it, at `niveau` (the level line as it stands) with these
// result lines.
void deposerEleve(const std::filesystem::path& racine, const std::string& nom,
                  const std::string& niveau, const std::vector<std::string>& resultats = {});

// The game's own files left in the pupil folder `dossier` but for its lock file, which stays:
// the temporary files of rewrites, a reservation not given back. In name order.
std::vector<std::string> temporaires(const std::filesystem::path& dossier);
