#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "fichiers/error.h"

// Reading and replacing a pupil's file on disk. Failures throw Erreur with a message
// for the general error box.
namespace fichier {

// Where the file's content lies: the path itself, or the end of the symbolic links it is.
std::filesystem::path cheminReel(const std::filesystem::path& chemin);

// Whether a pupil's file lies there: any entry but a directory, as the player list counts, as
// the server has it now.
bool eleveExiste(const std::filesystem::path& chemin);

// Something else than a file where the game wants one: a folder, a link, a pipe, a device.
class PasUnFichier : public Erreur {
public:
    PasUnFichier(const std::string& message, std::string nature)
        : Erreur(message), nature_(std::move(nature)) {}
    // What stands there, as a box says it: "un dossier", "un tube nommé", …
    const std::string& nature() const { return nature_; }

private:
    std::string nature_;
};

// Opens `chemin` only if it is a regular file, or a link to one unless `sansLien`, never
// blocking on it (a pipe or a device put there would hold the window). -1 with errno when the
// system refuses, ENOENT where nothing is; -1 with `nature` saying what stands there when it
// is no regular file.
int ouvrirFichierOrdinaire(const std::filesystem::path& chemin, int drapeaux, mode_t mode,
                           bool sansLien, std::string& nature);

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
// file was last written, as the server has it; with `lu`, which file was read. Throws
// PasUnFichier for what is no regular file (with `sansLien`, a link is none; a link that leads
// nowhere is none either).
std::optional<std::string> lireSiPresent(const std::filesystem::path& chemin,
                                         struct timespec* modification = nullptr,
                                         Identite* lu = nullptr, bool sansLien = false);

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

// A new file of one of the game's own names (progression/dossier.h) in `dossier`, open for
// writing; removed when this goes, unless kept.
class Temporaire {
public:
    explicit Temporaire(const std::filesystem::path& dossier);
    ~Temporaire();
    Temporaire(const Temporaire&) = delete;
    Temporaire& operator=(const Temporaire&) = delete;

    // 0, or why it could not be made.
    int erreur() const { return erreur_; }
    int descripteur() const { return descripteur_; }
    const std::filesystem::path& chemin() const { return chemin_; }
    // 0, or the system's reason why closing failed.
    int fermer();
    void garder() { garde_ = true; }

private:
    std::filesystem::path chemin_;
    int descripteur_ = -1;
    int erreur_ = 0;
    bool garde_ = false;
};

// Writes every byte to the open file; returns 0, or the system's reason why not.
int ecrireTout(int descripteur, std::string_view contenu);

// The steps of a replacement, for tests that break it at a chosen point (by throwing, or by
// ending the process). Unset in the game.
// The folder's reservation is made as a temporary file, written, then linked to its name.
enum class Etape {
    TemporaireEcrit,
    TemporaireSynchronise,
    AvantRenommage,
    ApresRenommage,
    ReservationCreee,
    ReservationEcrite,
    ReservationLiee
};
void observerEtapes(std::function<void(Etape)> observateur);
// Tells the observer, if any, of a step made elsewhere.
void passerEtape(Etape e);

}  // namespace fichier
