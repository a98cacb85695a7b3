#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The places of a class's management and the moves between them, for the management's own
// files.
namespace suivi::gestion {

std::filesystem::path chemin(const QString& texte);
QString texte(const std::filesystem::path& chemin);

// The pupil folder as the system has it, links followed, so that the game, which opens it by
// another way, finds the same archive and the same note; its parent holds both.
struct Lieux {
    std::filesystem::path eleves;
    std::filesystem::path archives;
    std::filesystem::path note;
    // `fichier` in the note's words: "BoulesKOVA1/Léo", "Archives/2026-2027/Léo".
    std::string dansLaNote(const std::filesystem::path& fichier) const;
};
// Nothing when the pupil folder is not there; `erreur` says so.
std::optional<Lieux> lieux(const QString& dossier, QString* erreur);

// Renames `de` to `vers` unless something is there already, on any system: errno on failure,
// EEXIST when something is there, EXDEV across file systems.
int deplacerSansRemplacer(const std::filesystem::path& de, const std::filesystem::path& vers);

// Why a move to `vers` failed with `erreur`, as a sentence.
QString raisonDuDeplacement(int erreur, const std::filesystem::path& vers);

// Adds `lignes` to the note, through the safe rewrite, under the lock of the note's folder.
// Throws the file layer's error.
void noter(const Lieux& lieux, const std::vector<std::string>& lignes);
std::string maintenant();

// Why a pupil's file cannot be moved or set; empty when it can: `nom` names no plain file of
// the folder, or a link, a folder, a pipe…
QString refusDuFichier(const std::filesystem::path& fichier, const QString& nom);

}  // namespace suivi::gestion
