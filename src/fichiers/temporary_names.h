#pragma once

#include <string>
#include <string_view>

namespace fichier {

// A new name of the game's own (progression/dossier.h) for a file in the pupil folder: hidden,
// never a pupil's, and told apart from every other this process makes by its process, the time
// and a count; another computer's may still be the same, so the file is created only if the
// name is free. `sorte` ("abandon-") says what the file is to whoever looks in the folder.
std::string nomTemporaire(std::string_view sorte = {});

}  // namespace fichier
