#pragma once

#include <string_view>

// The pupil folder as the game and the teachers' view both see it.
namespace progression {

// Where the game keeps its pupils' files, below the folder it is started in.
inline constexpr char dossierDesEleves[] = "Eleves/BoulesKOVA1";

// The game's own files in the pupil folder are hidden and named ".~boulier-….tmp": the
// temporary file of a rewrite, and the folder's lock file. They are never pupils: not in the
// player list, not for registering, not in the teachers' view.
inline constexpr char debutFichierDuJeu[] = ".~boulier-";
inline constexpr char finFichierDuJeu[] = ".tmp";

// Every game that writes a pupil's file in the folder first locks this file. It fits the
// rule above, so that an older game or teachers' view sharing the folder hides it too.
inline constexpr char nomVerrou[] = ".~boulier-verrou.tmp";

bool fichierDuJeu(std::string_view nom);

}  // namespace progression
