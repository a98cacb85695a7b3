#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Reads an environment variable; none when it is not set.
using Environnement = std::function<std::optional<std::string>(const std::string& nom)>;

// Whether the instructions are read aloud: "--voix" or "--sans-voix" for this run, else the
// line "voix=oui" or "voix=non" of the account's boulier.conf, else the system's, in the
// order of XDG_CONFIG_DIRS; off otherwise. The flags store nothing.
bool voixDemandee(const std::vector<std::string>& arguments, const Environnement& environnement);

// Where a phrase's file is looked for, in order: the teacher's folder "voix" beside the pupils'
// folder "Eleves", the account's data folder, then the phrases installed with the game.
std::vector<std::filesystem::path> dossiersDeVoix(const std::filesystem::path& racine,
                                                  const Environnement& environnement,
                                                  const std::filesystem::path& integre);
