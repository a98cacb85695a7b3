/*
 * Gives the process one temporary root, checks what an input left in it, and stops the run when a
 * check fails. The constructor makes the root; verifier walks it and compares the file names with
 * the expected set; vider deletes only the working directory, so the same root serves the next
 * input. The destructor removes the root, but abort runs no destructors, so after a broken rule
 * the files stay on disk.
 */
#include "sandbox.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "progression/dossier.h"

void exiger(bool condition, const std::string& regle) {
    if (!condition) {
        std::fprintf(stderr, "rule broken: %s\n", regle.c_str());
        std::abort();
    }
}

Bac::Bac() {
    std::error_code erreur;
    const std::filesystem::path memoire = "/dev/shm";
    const bool enMemoire =
        std::filesystem::is_directory(memoire, erreur) && ::access(memoire.c_str(), W_OK) == 0;
    // mkdtemp writes the chosen name over the six X, so it needs a writable buffer, and racine_
    // takes the path only after the call.
    std::string modele =
        ((enMemoire ? memoire : std::filesystem::temp_directory_path()) / "boulier-fuzz-XXXXXX")
            .string();
    exiger(::mkdtemp(modele.data()) != nullptr, "a folder of its own for the run");
    racine_ = modele;
}

Bac::~Bac() {
    std::error_code ignore;
    std::filesystem::remove_all(racine_, ignore);
}

void Bac::verifier(const std::set<std::string>& noms) const {
    std::set<std::string> trouves;
    for (auto entree = std::filesystem::recursive_directory_iterator(racine_);
         entree != std::filesystem::recursive_directory_iterator(); ++entree) {
        const std::filesystem::path& chemin = entree->path();
        if (chemin == travail() || chemin == travail() / "Eleves" || chemin == eleves()) {
            // is_directory follows links, so a link to a folder would pass without the second
            // test.
            exiger(entree->is_directory() && !entree->is_symlink(),
                   chemin.string() + " is a folder");
            continue;
        }
        exiger(chemin.parent_path() == eleves(),
               "nothing outside the pupil folder: found " + chemin.string());
        // Any write makes the folder's lock file, and it stays.
        if (chemin.filename() == progression::nomVerrou) {
            continue;
        }
        exiger(entree->is_regular_file() && !entree->is_symlink(),
               "only plain files in the pupil folder: " + chemin.string());
        trouves.insert(chemin.filename().string());
    }
    std::string liste;
    for (const std::string& nom : trouves) {
        liste += " [" + nom + "]";
    }
    exiger(trouves == noms, "the pupil folder holds the pupils' files and no other:" + liste);
}

void Bac::vider() const {
    std::filesystem::remove_all(travail());
}
