#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "pupil_files.h"

// Where every input of a fuzz run plays: a folder of the process's own, under /dev/shm when
// there is one (a sync costs nothing on memory), else in the temporary folder.
class Bac {
public:
    Bac();
    ~Bac();
    Bac(const Bac&) = delete;
    Bac& operator=(const Bac&) = delete;

    // The game's working directory for one input.
    std::filesystem::path travail() const { return racine_ / "travail"; }
    std::filesystem::path eleves() const { return dossierEleves(travail()); }

    // Fails the run unless the whole bac holds the working directory, its pupil folder and,
    // in that folder, exactly the files `noms` and the folder's lock file: nothing may land
    // beside or above it.
    void verifier(const std::set<std::string>& noms) const;
    // Ready for the next input.
    void vider() const;

private:
    std::filesystem::path racine_;
};

// A broken rule: says which and stops the run as a crash, for libFuzzer and for the replay.
void exiger(bool condition, const std::string& regle);
