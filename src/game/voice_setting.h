#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Reads an environment variable; none when it is not set.
using Environnement = std::function<std::optional<std::string>(const std::string& nom)>;

// Where a word for the user goes: standard error, in a real run.
using Signaler = std::function<void(const std::string& message)>;

// Whether the instructions are read aloud: "--voix" or "--sans-voix" for this run, else the
// line "voix=oui" or "voix=non" of the account's boulier.conf, else the system's, in the
// order of XDG_CONFIG_DIRS; off otherwise. The flags store nothing. `arguments` are those Qt
// left: any other than the two flags, a setting file's line that is neither blank, a comment
// nor "voix=oui" or "voix=non", and a setting file that is no regular file (taken as absent)
// are each said once through `signaler`, and passed over.
bool voixDemandee(const std::vector<std::string>& arguments, const Environnement& environnement,
                  const Signaler& signaler);

// Where a phrase's file is looked for, in order: the teacher's folder "voix" beside the pupils'
// folder "Eleves", the account's data folder, then the phrases installed with the game.
std::vector<std::filesystem::path> dossiersDeVoix(const std::filesystem::path& racine,
                                                  const Environnement& environnement,
                                                  const std::filesystem::path& integre);
