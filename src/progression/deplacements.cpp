/*
 * Formats and parses a tab-separated note of moved files and set levels, and replays it to find
 * where a file went. The line makers give four fields and no line end; lireNoteDuSuivi turns such
 * lines back into entries, in the note's order, which suivre relies on when it follows a path from
 * one move to the next.
 */
#include "progression/deplacements.h"

#include "progression/format.h"

namespace progression {
namespace {

constexpr char motDeplace[] = "déplacé";
constexpr char motNiveau[] = "niveau";
constexpr char separateur = '\t';

// Empty fields are kept, so a field's index never shifts: "a\t\tb" gives three, an empty line
// gives one. The views point into the text behind `ligne`, which must outlive them.
std::vector<std::string_view> champs(std::string_view ligne) {
    std::vector<std::string_view> morceaux;
    for (;;) {
        const std::size_t fin = ligne.find(separateur);
        morceaux.push_back(ligne.substr(0, fin));
        if (fin == std::string_view::npos) {
            return morceaux;
        }
        ligne.remove_prefix(fin + 1);
    }
}

// A note line: when, what, which file, then where it went or the level set.
std::string ligneDeLaNote(std::string_view quand, std::string_view geste, std::string_view de,
                          std::string_view valeur) {
    std::string ligne(quand);
    for (const std::string_view champ : {geste, de, valeur}) {
        ligne += separateur;
        ligne += champ;
    }
    return ligne;
}

}  // namespace

std::string ligneDeplacement(std::string_view quand, std::string_view de, std::string_view vers) {
    return ligneDeLaNote(quand, motDeplace, de, vers);
}

std::string ligneNiveau(std::string_view quand, std::string_view de, std::int32_t niveau) {
    return ligneDeLaNote(quand, motNiveau, de, std::to_string(niveau));
}

// Holds for one to three parts split at '/', each a simple name without control characters:
// "a/b/c" may pass, "a/b/c/d" fails at its fourth part.
bool cheminDuSuiviSur(std::string_view chemin) {
    constexpr std::size_t profondeurMaximale = 3;
    std::size_t parties = 0;
    for (;;) {
        const std::size_t fin = chemin.find('/');
        const std::string_view partie = chemin.substr(0, fin);
        if (!nomFichierSimple(partie) || contientControle(partie) ||
            ++parties > profondeurMaximale) {
            return false;
        }
        if (fin == std::string_view::npos) {
            return true;
        }
        chemin.remove_prefix(fin + 1);
    }
}

std::vector<EntreeDuSuivi> lireNoteDuSuivi(std::string_view contenu) {
    std::vector<EntreeDuSuivi> entrees;
    for (const std::string& ligne : lignes(contenu)) {
        const std::vector<std::string_view> c = champs(ligne);
        if (c.size() != 4 || !cheminDuSuiviSur(c[2])) {
            continue;
        }
        EntreeDuSuivi entree;
        entree.quand = std::string(c[0]);
        entree.de = std::string(c[2]);
        // A move leaves `geste` at its default. One whose destination is refused fails the next
        // test too, and the line is dropped.
        if (c[1] == motDeplace && cheminDuSuiviSur(c[3])) {
            entree.vers = std::string(c[3]);
        } else if (const auto niveau = entier(c[3]); c[1] == motNiveau && niveau) {
            entree.geste = EntreeDuSuivi::Geste::niveau;
            entree.niveau = *niveau;
        } else {
            continue;
        }
        entrees.push_back(std::move(entree));
    }
    return entrees;
}

// One forward pass: with a→b then b→c, "a" ends at "c", but were b→c noted first, it would end at
// "b". A level counts only if noted under the name the file has by then.
Suite suivre(const std::vector<EntreeDuSuivi>& entrees, std::size_t depuis, std::string chemin) {
    Suite suite{std::move(chemin)};
    for (std::size_t i = depuis; i < entrees.size(); ++i) {
        const EntreeDuSuivi& e = entrees[i];
        if (e.de != suite.chemin) {
            continue;
        }
        if (e.geste == EntreeDuSuivi::Geste::deplace) {
            suite.chemin = e.vers;
        } else {
            suite.niveauFixe = true;
        }
    }
    return suite;
}

std::string anneeScolaire(int annee, int mois) {
    constexpr int septembre = 9;
    // September opens the year: 9/2024 gives "2024-2025", 8/2024 gives "2023-2024".
    const int debut = mois >= septembre ? annee : annee - 1;
    return std::to_string(debut) + "-" + std::to_string(debut + 1);
}

}  // namespace progression
