#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "fichiers/reservation.h"

namespace fichier {

// While it lives, this game alone among all the games that share the pupil folder, on this
// computer or on others through a network share, may write there. It takes the system's record
// lock on the folder's lock file, which the system drops when its holder ends, however it ends;
// then the folder's reservation (reservation.h), which holds where record locks stay on each
// computer. The lock is on a file of its own, not on a pupil's: a rewrite renames a new file
// over the pupil's, and a lock on the old file would not hold the new one. One lock for the
// folder also covers a registration, whose file does not exist yet.
class Verrou {
public:
    // How long a game waits for another's write before it gives up and says so. The game never
    // changes it; a proof on emulated computers, several times slower than real ones, stretches
    // it as it stretches its own deadlines.
    static inline std::chrono::seconds attenteMaximale{10};

    // Waits for both; throws Erreur naming the pupil `eleve` when they are not granted
    // in time or the folder refuses them. A share that offers no record locks (ENOLCK) is
    // reserved by the reservation alone, and said once on standard error.
    Verrou(const std::filesystem::path& dossier, const std::string& eleve);
    ~Verrou();
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;

    // Throws Erreur naming the pupil unless the folder is still reserved for this game:
    // the last check before a write replaces a file.
    void verifier() const;
    // Whether the folder is still reserved for this game: asked after a rename, which a stalled
    // computer may have made after another game took the folder over.
    bool tenu() const;

private:
    int descripteur_ = -1;
    std::optional<Reservation> reservation_;
};

// The mode of the game's own files in the folder: every account that may write in the folder
// may use them, whatever the umask of the account that made them.
mode_t modeDesFichiersDuJeu(const std::filesystem::path& dossier);

// The errors of waiting for the folder, naming the pupil whose file was to be written.
[[noreturn]] void refusDuDossier(const std::string& eleve, int erreur);
[[noreturn]] void dossierOccupe(const std::string& eleve);
// `nature` ("un dossier", "un tube nommé", …) stands where the game keeps its file `chemin`.
[[noreturn]] void autreChoseALaPlace(const std::string& eleve, const std::filesystem::path& chemin,
                                     const std::string& nature);

}  // namespace fichier
