#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading a progress file back into numbers: the teachers' view takes every result line apart,
// with the same pieces as the game uses to build it (format.h).
namespace progression {

struct Date {
    int annee = 0;
    int mois = 0;
    int jour = 0;
    auto operator<=>(const Date&) const = default;
};

struct Resultat {
    int ligne = 0;  // its line in the file, from 1
    Date date;
    std::int32_t niveau = 0;
    std::int32_t nombreMin = 0;
    std::int32_t nombreMax = 0;
    std::int32_t points = 0;
    bool operator==(const Resultat&) const = default;
};

struct LigneIllisible {
    int ligne = 0;
    std::string texte;
    bool operator==(const LigneIllisible&) const = default;
};

// The game writes the French short date; older games wrote the short format of the machine
// that recorded the series. A date of two short fields before the year is read day first
// (the French form) unless told otherwise.
enum class OrdreDate { jourMois, moisJour };

// A date as the result lines write it: "05/03/2013", "5/3/13", "2013-03-05", "05.03.2013",
// "2013. 03. 05.", and the C locale's "5 Mar 2013"; a date whose two short fields may swap is
// read in the order given.
std::optional<Date> lireDate(std::string_view texte, OrdreDate ordre);

std::optional<Resultat> lireResultat(std::string_view ligne, OrdreDate ordre = OrdreDate::jourMois);

// A file written on one machine holds one date form: month first when some line can only be
// read that way (a second field above 12) and none can only be read day first. `lignes`, when
// given, is told how many lines the file has.
OrdreDate ordreDesDates(std::string_view contenu, int* lignes = nullptr);

// What a progress file holds: line 1 is a label and is not examined, line 2 the level, line 3
// the label "Tes résultats :" (or already a result line in a file made of two lines before a
// series was recorded), then one result line per series. Blank lines are no series.
struct Releve {
    std::optional<std::int32_t> niveau;      // nothing when line 2 is no whole number
    std::optional<std::string> ligneNiveau;  // line 2 as written; nothing in a file of one line
    std::vector<Resultat> resultats;
    std::vector<LigneIllisible> illisibles;
};

Releve lireReleve(std::string_view contenu);

// The same reading for a reader that keeps what it needs in a form of its own: each part is
// handed over as it is read, and no line is copied, so that a school's files cost no more than
// their numbers.
class LecteurReleve {
public:
    // How many lines the file has, before any is handed over: room for its series at once.
    virtual void lignes(int nombre) { (void)nombre; }
    virtual void ligneNiveau(std::string_view texte) = 0;
    virtual void resultat(const Resultat& resultat) = 0;
    virtual void illisible(int ligne, std::string_view texte) = 0;

protected:
    ~LecteurReleve() = default;
};

void lireReleve(std::string_view contenu, LecteurReleve& lecteur);

}  // namespace progression
