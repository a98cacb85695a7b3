#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace fichier {

// The pupil folder reserved for one write, among all the games that reach it, whatever the
// share. Record locks may stay on each computer (sshfs, the file manager's network places,
// Samba with nobrl, NFS with nolock), but a file created only if it does not exist is created
// once, by the server itself, for all its clients. The file names its computer and process:
// one left behind by a game that died on this computer is taken over at once, one left by
// another computer once it has stayed the same for `abandonApres`; of the games waiting then,
// only the one that makes the takeover file removes it.
class Reservation {
public:
    // Far longer than the slowest real write, a few seconds on a slow share. Tests shorten it.
    static inline std::chrono::seconds abandonApres{60};

    // Waits until `limite`, then throws Erreur naming the pupil `eleve`; so does a folder
    // where the file cannot be made.
    Reservation(const std::filesystem::path& dossier, const std::string& eleve,
                std::chrono::steady_clock::time_point limite);
    // Removes the file if it is still this reservation's.
    ~Reservation();
    Reservation(const Reservation&) = delete;
    Reservation& operator=(const Reservation&) = delete;

    // Throws Erreur naming the pupil unless the file is still this reservation's, as the
    // server has it: someone removed it, and another game may be writing.
    void verifier() const;
    // Whether the file is still this reservation's, as the server has it.
    bool tenue() const;

private:
    std::filesystem::path chemin_;
    std::string eleve_;
    std::string contenu_;
};

}  // namespace fichier
