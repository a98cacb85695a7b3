#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The pupil folder as the game and the teachers' view both see it.
namespace progression {

// Where the game keeps its pupils' files, below the folder it is started in, as the game has
// always written it: the Windows way.
inline constexpr char dossierDesElevesWindows[] = ".\\Eleves\\BoulesKOVA1/";

namespace detail {
// Without the leading ".\\" and the last slash, the backslashes made slashes; ends in a NUL.
constexpr auto retourne() {
    constexpr std::string_view windows = dossierDesElevesWindows;
    static_assert(windows.starts_with(".\\") && windows.ends_with('/'));
    std::array<char, windows.size() - 2> ici{};
    for (std::size_t i = 0; i + 1 < ici.size(); ++i) {
        const char c = windows[i + 2];
        ici[i] = c == '\\' ? '/' : c;
    }
    return ici;
}
inline constexpr auto dossierRetourne = retourne();
}  // namespace detail

// The same folder turned round for this system, as both programs open it: "Eleves/BoulesKOVA1".
inline constexpr const char* dossierDesEleves = detail::dossierRetourne.data();

// The game's own files in the pupil folder are hidden and named ".~boulier-….tmp": the
// temporary file of a rewrite, the folder's lock file and its reservation. They are never pupils:
// not in the player list, not for registering, not in the teachers' view.
inline constexpr char debutFichierDuJeu[] = ".~boulier-";
inline constexpr char finFichierDuJeu[] = ".tmp";

// Every game that writes a pupil's file in the folder first locks this file. It fits the
// rule above, so that an older game or teachers' view sharing the folder hides it too.
inline constexpr char nomVerrou[] = ".~boulier-verrou.tmp";

// Every game then creates this file, which only one client of a network share can create at a
// time, and removes it once its write is done.
inline constexpr char nomReservation[] = ".~boulier-reservation.tmp";

// A game that finds a reservation abandoned creates this file, in the same way, before it
// removes the reservation: of several games that judged it so, only one removes it.
inline constexpr char nomReprise[] = ".~boulier-reprise.tmp";

bool fichierDuJeu(std::string_view nom);

// Whether an entry of the pupil folder is a pupil: every entry is, but the two dot entries, a
// folder (a link to one counts as one) and the game's own files.
bool estUnEleve(std::string_view nom, bool estUnDossier);

}  // namespace progression
