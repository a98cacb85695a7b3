#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace fichier {

// While it lives, this game alone among all the games that share the pupil folder, on this
// computer or on others through a network share, may write there. It is the system's record
// lock on the folder's lock file, not on a pupil's file: a rewrite renames a new file over the
// pupil's, and a lock on the old file would not hold the new one. One lock for the folder also
// covers a registration, whose file does not exist yet. The system drops it when its holder
// ends, however it ends, so a game that dies never blocks the others.
class Verrou {
public:
    static constexpr std::chrono::seconds attenteMaximale{10};

    // Waits for the lock; throws tk::FileError naming the pupil `eleve` when it is not granted
    // in time or the lock file cannot be opened. A share that offers no locks (ENOLCK) is used
    // without one, as the game did before it locked, and said once on standard error.
    Verrou(const std::filesystem::path& dossier, const std::string& eleve);
    ~Verrou();
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;

private:
    int descripteur_ = -1;
};

}  // namespace fichier
