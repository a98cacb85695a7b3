#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Reading and replacing a pupil's file on disk. Failures throw tk::FileError with a message
// for the general error box.
namespace fichier {

// Where the file's content lies: the path itself, or the end of the symbolic links it is.
std::filesystem::path cheminReel(const std::filesystem::path& chemin);

// Whether a pupil's file lies there: any entry but a directory, as the player list counts, as
// the server has it now.
bool eleveExiste(const std::filesystem::path& chemin);

// The file's whole content as the server has it now, also on a network share whose client keeps
// an older copy in its cache.
std::string lire(const std::filesystem::path& chemin);
// Which file a read found at a path: the same device, inode, size and time of writing tell,
// right before a rename, that nothing replaced or changed it since. `present` false: none. On
// FUSE (sshfs) the inode is the library's own number, given again as it likes, and the size
// and time may come from the client's cache: there the content read again tells.
struct Identite {
    bool present = false;
    bool surFuse = false;
    dev_t appareil = 0;
    ino_t inode = 0;
    std::uint64_t taille = 0;
    struct timespec modification {};
    bool operator==(const Identite& autre) const;
};

// The same, or nothing when no entry of that name is there; with `modification`, also when the
// file was last written, as the server has it; with `lu`, which file was read.
std::optional<std::string> lireSiPresent(const std::filesystem::path& chemin,
                                         struct timespec* modification = nullptr,
                                         Identite* lu = nullptr);

// The file at the path now, as the server has it, links followed, as lireSiPresent sees it.
Identite identiteActuelle(const std::filesystem::path& chemin);

// Creates the file or replaces it, never leaving it cut: the content goes to a temporary file
// beside it, is flushed and synced, and only then renamed over it. On failure the old file
// stays as it was and the temporary file is removed. The temporary file's name is one of the
// game's own (progression/dossier.h), which are never pupils. A symbolic link is followed and stays
// a link; the new file keeps the old one's mode and group; a file this user may not write is not
// replaced. `avantRenommage` runs last before the rename; if it throws, nothing is replaced.
// `apresRenommage` runs right after it.
void remplacer(const std::filesystem::path& chemin, const std::string& contenu,
               const std::function<void()>& avantRenommage = {},
               const std::function<void()>& apresRenommage = {});

// Writes every byte to the open file; returns 0, or the system's reason why not.
int ecrireTout(int descripteur, std::string_view contenu);

// The steps of a replacement, for tests that break it at a chosen point (by throwing, or by
// ending the process). Unset in the game.
enum class Etape { TemporaireEcrit, TemporaireSynchronise, AvantRenommage, ApresRenommage };
void observerEtapes(std::function<void(Etape)> observateur);

}  // namespace fichier
