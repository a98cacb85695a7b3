#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progression/lecture.h"
#include "suivi/lecture/historique.h"

// A pupil as the view knows them: the file's name and what the file holds.
namespace suivi {

// The unreadable lines whose text is kept: those the chart shows; the others are counted.
inline constexpr std::size_t illisiblesGardees = 5;

// An unreadable line: its start, kept to show, and whether it is text at all.
struct Illisible {
    int ligne = 0;  // from 1
    std::string debut;
    std::size_t octets = 0;  // the whole line's
    bool texte = true;
};

struct Eleve {
    QString nom;                   // the file name as it was meant
    QByteArray fichier;            // the file name as the system holds it, which may not be UTF-8
    bool nomAncienCodage = false;  // written by an old system, not in UTF-8
    std::optional<std::int32_t> niveau;      // nothing when line 2 is no whole number
    std::optional<std::string> ligneNiveau;  // line 2 as written; nothing in a file of one line
    std::shared_ptr<const Historique> historique;  // nothing when no series could be read
    std::vector<Illisible> illisibles;             // the first ones
    std::size_t nombreIllisibles = 0;
    // Neither a level nor a series, and no progress file's first line or no text at all: a
    // picture or a letter put in the pupil folder, not a damaged pupil's file.
    bool pasUnReleve = false;
    // Why the entry is no pupil's progress (a picture, a broken link, a pipe, a folder), which
    // leaves it out of the class; empty for a pupil, a damaged pupil's file included.
    QString horsClasse;
    qint64 taille = 0;
    qint64 modifieNs = 0;  // last change of the content, in ns
    quint64 noeud = 0;     // the game's rewrite puts a new file in place of the old one
    QString erreur;        // why the file could not be read; empty when it was

    std::size_t nombreSeries() const { return historique ? historique->size() : 0; }
};

// Takes a file's content apart into `eleve`, line by line, keeping the series in a history.
void lireContenu(Eleve& eleve, std::string_view contenu);

}  // namespace suivi
