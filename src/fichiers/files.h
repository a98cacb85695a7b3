#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "fichiers/error.h"

// Reading and replacing a pupil's file, or an export, on disk. Failures throw Erreur (error.h).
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

// Something that stopped a write, with what it was, for a caller that says it in words of its
// own; the message is the pupils' file's.
class EchecEcriture : public Erreur {
public:
    enum class Cause {
        Dossier,              // a folder stands there
        Disque,               // a disk stands there
        OuvertureRefusee,     // what was to be written into could not be opened
        RecuEnPartie,         // it was given only part of the content, or would not close
        CreationRefusee,      // the new file could not be made, under its temporary name or its own
        EcritureInterrompue,  // it was made, but writing, syncing or renaming it failed
    };
    EchecEcriture(const std::string& message, Cause cause, int raison)
        : Erreur(message), cause_(cause), raison_(raison) {}
    Cause cause() const { return cause_; }
    // The system's reason (errno), 0 when there is none.
    int raison() const { return raison_; }

private:
    Cause cause_;
    int raison_;
};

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

// The same from a regular file open for reading, read from its start: 0, or the system's reason
// why not; with `modification`, when it was last written, as the server has it.
int lireOuvert(int descripteur, std::string& contenu, struct timespec* modification = nullptr);

// The state of the entry `nom` of the folder open as `dossier`, links followed, as the server has
// it now rather than as this computer remembers it: 0, or the system's reason why not.
int etatActuel(int dossier, const char* nom, struct stat& etat);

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
// Its failures are EchecEcriture, but for a link it cannot follow.
void remplacer(const std::filesystem::path& chemin, std::string_view contenu,
               const std::function<void()>& avantRenommage = {},
               const std::function<void()>& apresRenommage = {});

// What may stand where a write goes, as its caller says.
enum class Cible {
    // A pupil's file: replaced as remplacer() says.
    FichierEleve,
    // A file the user names for an export. A regular file is replaced whole in the same way, its
    // mode kept, even one this user may not write if its folder lets him; a link to one is
    // written through to it and stays a link, a link that leads nowhere is replaced. A pipe, a
    // socket, a terminal or a character device, or a link to one, is written into, never
    // replaced: what reads it gets the whole content (the program's own output named by a path,
    // /dev/stdout, is that output). A folder or a disk is refused.
    Export,
};

// Writes `contenu` at `chemin` as `cible` says; throws EchecEcriture when it could not.
void ecrire(const std::filesystem::path& chemin, std::string_view contenu, Cible cible);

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
