#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fixture.h"
#include "progression/dossier.h"
#include "pupil_files.h"

inline void ecrireOctets(const std::filesystem::path& chemin, const std::string& octets) {
    std::ofstream(chemin, std::ios::binary) << octets;
}

// Everything below a folder: each file with its bytes, each folder marked as such. Two equal
// snapshots mean nothing was created, removed or changed there, but for the pupil folder's
// lock file, which a game makes at its first write there, failed or not, and keeps.
inline std::map<std::string, std::string> instantane(const std::filesystem::path& racine) {
    std::map<std::string, std::string> entrees;
    for (const auto& entree : std::filesystem::recursive_directory_iterator(racine)) {
        if (entree.path().filename() == progression::nomVerrou) {
            continue;
        }
        const std::string nom = entree.path().lexically_relative(racine).string();
        entrees[nom] = entree.is_directory() ? "<dossier>" : contenuFichier(entree.path());
    }
    return entrees;
}

inline std::vector<std::string> lignesDe(const tk::ListBox& liste) {
    std::vector<std::string> lignes;
    for (int i = 0; i < liste.count(); ++i) {
        lignes.push_back(liste.line(i));
    }
    return lignes;
}

inline std::vector<std::string> elementsDe(const tk::ComboBox& boite) {
    std::vector<std::string> elements;
    for (int i = 0; i < boite.itemCount(); ++i) {
        elements.push_back(boite.item(i));
    }
    return elements;
}

// A pupil file as the game writes it, from its level and result lines, spelled out as the
// rules give it: tests compare the game's files with it.
inline std::string fichierEleve(const std::string& niveau,
                                const std::vector<std::string>& resultats = {}) {
    std::string texte = "Ton niveau :\r\n" + niveau + "\r\nTes r\xC3\xA9sultats :\r\n";
    for (const std::string& ligne : resultats) {
        texte += ligne + "\r\n";
    }
    return texte;
}
