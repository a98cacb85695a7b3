#include "progression/lecture.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "progression/format.h"

namespace progression {
namespace {

bool blanc(char c) {
    return c == ' ' || c == '\t';
}

bool chiffre(char c) {
    return c >= '0' && c <= '9';
}

std::string_view sansBlancs(std::string_view texte) {
    while (!texte.empty() && blanc(texte.front())) {
        texte.remove_prefix(1);
    }
    while (!texte.empty() && blanc(texte.back())) {
        texte.remove_suffix(1);
    }
    return texte;
}

// Three groups of one to four digits, separated twice by the same '/', '.' or '-', each
// separator maybe followed by a blank ("2013. 03. 05." ends with a dot as well).
struct ChampsDate {
    std::array<int, 3> valeur{};
    std::array<int, 3> chiffres{};
};

// The fields at the start of `texte`; `i` ends past them.
std::optional<ChampsDate> champsEnTete(std::string_view texte, std::size_t& i) {
    ChampsDate champs;
    i = 0;
    char separateur = 0;
    for (int k = 0; k < 3; ++k) {
        const std::size_t debut = i;
        int valeur = 0;
        while (i < texte.size() && chiffre(texte[i]) && i - debut < 4) {
            valeur = valeur * 10 + (texte[i] - '0');
            ++i;
        }
        if (i == debut || (i < texte.size() && chiffre(texte[i]))) {
            return std::nullopt;
        }
        champs.valeur[k] = valeur;
        champs.chiffres[k] = static_cast<int>(i - debut);
        if (k == 2) {
            break;
        }
        if (i == texte.size()) {
            return std::nullopt;
        }
        const char s = texte[i];
        if ((s != '/' && s != '.' && s != '-') || (k == 1 && s != separateur)) {
            return std::nullopt;
        }
        separateur = s;
        ++i;
        if (i < texte.size() && texte[i] == ' ') {
            ++i;
        }
    }
    if (i < texte.size() && separateur == '.' && texte[i] == '.') {
        ++i;
    }
    return champs;
}

std::optional<Date> dateValide(int annee, int mois, int jour) {
    static constexpr std::array<int, 12> joursParMois{31, 29, 31, 30, 31, 30,
                                                      31, 31, 30, 31, 30, 31};
    if (mois < 1 || mois > 12 || jour < 1 || jour > joursParMois[mois - 1]) {
        return std::nullopt;
    }
    const bool bissextile = (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
    if (mois == 2 && jour == 29 && !bissextile) {
        return std::nullopt;
    }
    return Date{annee, mois, jour};
}

// A year of two digits is of this century: the game was written after 2000.
std::optional<Date> dateDesChamps(const ChampsDate& champs, OrdreDate ordre) {
    const auto& [v, n] = champs;
    if (n[0] == 4) {
        if (n[1] > 2 || n[2] > 2) {
            return std::nullopt;
        }
        return dateValide(v[0], v[1], v[2]);
    }
    if (n[0] > 2 || n[1] > 2 || (n[2] != 2 && n[2] != 4)) {
        return std::nullopt;
    }
    const int annee = n[2] == 2 ? 2000 + v[2] : v[2];
    const auto jourMois = dateValide(annee, v[1], v[0]);
    const auto moisJour = dateValide(annee, v[0], v[1]);
    // A line that can be read only one way is read that way, whatever the file's habit.
    if (ordre == OrdreDate::moisJour) {
        return moisJour ? moisJour : jourMois;
    }
    return jourMois ? jourMois : moisJour;
}

// The short date of the C locale, a fresh system's default: "3 Jan 2027", the day on one or
// two digits, the month's English abbreviation, the year on four digits. `i` ends past it.
std::optional<Date> dateAnglaiseEnTete(std::string_view texte, std::size_t& i) {
    static constexpr std::array<std::string_view, 12> mois{
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    i = 0;
    int jour = 0;
    while (i < texte.size() && chiffre(texte[i]) && i < 2) {
        jour = jour * 10 + (texte[i] - '0');
        ++i;
    }
    if (i == 0 || i >= texte.size() || texte[i] != ' ') {
        return std::nullopt;
    }
    const std::string_view nom = texte.substr(i + 1, 3);
    const auto trouve = std::find(mois.begin(), mois.end(), nom);
    i += 1 + nom.size();
    if (trouve == mois.end() || i >= texte.size() || texte[i] != ' ') {
        return std::nullopt;
    }
    ++i;
    const std::size_t debutAnnee = i;
    int annee = 0;
    while (i < texte.size() && chiffre(texte[i]) && i - debutAnnee < 4) {
        annee = annee * 10 + (texte[i] - '0');
        ++i;
    }
    if (i - debutAnnee != 4 || (i < texte.size() && chiffre(texte[i]))) {
        return std::nullopt;
    }
    return dateValide(annee, static_cast<int>(trouve - mois.begin()) + 1, jour);
}

// The date a result line starts with, in any form the game has written; `fin` ends past it.
std::optional<Date> dateEnTete(std::string_view texte, OrdreDate ordre, std::size_t& fin) {
    if (const auto champs = champsEnTete(texte, fin)) {
        return dateDesChamps(*champs, ordre);
    }
    return dateAnglaiseEnTete(texte, fin);
}

}  // namespace

std::optional<Date> lireDate(std::string_view texte, OrdreDate ordre) {
    std::size_t fin = 0;
    const auto date = dateEnTete(texte, ordre, fin);
    return fin == texte.size() ? date : std::nullopt;
}

namespace {

// Reads the number that comes before `fin` and moves past `fin`.
std::optional<std::int32_t> nombreAvant(std::string_view& reste, std::string_view fin) {
    const std::size_t position = reste.find(fin);
    if (position == std::string_view::npos) {
        return std::nullopt;
    }
    const auto nombre = entier(reste.substr(0, position));
    reste.remove_prefix(position + fin.size());
    return nombre;
}

// A number as the game writes one, an optional minus and at most nine digits, and the text
// that must follow it; moves past both.
std::optional<std::int32_t> nombreSuivi(std::string_view& reste, std::string_view suite) {
    std::size_t i = 0;
    const bool negatif = !reste.empty() && reste[0] == '-';
    i += negatif ? 1 : 0;
    std::int32_t valeur = 0;
    const std::size_t debut = i;
    while (i < reste.size() && chiffre(reste[i]) && i - debut < 9) {
        valeur = valeur * 10 + (reste[i] - '0');
        ++i;
    }
    if (i == debut || !reste.substr(i).starts_with(suite)) {
        return std::nullopt;
    }
    reste.remove_prefix(i + suite.size());
    return negatif ? -valeur : valeur;
}

// The line exactly as the game writes it, read in one pass; nothing for any other form, which
// the general reading takes apart piece by piece. Both read the same numbers from it.
std::optional<Resultat> ligneDuJeu(std::string_view texte, OrdreDate ordre) {
    std::size_t fin = 0;
    const auto date = dateEnTete(texte, ordre, fin);
    if (!date || !texte.substr(fin).starts_with(apresDate)) {
        return std::nullopt;
    }
    std::string_view reste = texte.substr(fin + std::string_view(apresDate).size());
    const auto niveau = nombreSuivi(reste, apresNiveau);
    const auto nombreMin = niveau ? nombreSuivi(reste, entreBornes) : std::nullopt;
    const auto nombreMax = nombreMin ? nombreSuivi(reste, avantPoints) : std::nullopt;
    const auto points = nombreMax ? nombreSuivi(reste, apresPoints) : std::nullopt;
    if (!points || !reste.empty()) {
        return std::nullopt;
    }
    return Resultat{0, *date, *niveau, *nombreMin, *nombreMax, *points};
}

}  // namespace

std::optional<Resultat> lireResultat(std::string_view ligne, OrdreDate ordre) {
    if (auto resultat = ligneDuJeu(sansBlancs(ligne), ordre)) {
        return resultat;
    }
    std::string_view reste = sansBlancs(ligne);
    const std::size_t finDate = reste.find(apresDate);
    if (finDate == std::string_view::npos) {
        return std::nullopt;
    }
    Resultat resultat;
    const auto date = lireDate(reste.substr(0, finDate), ordre);
    reste.remove_prefix(finDate + std::string_view(apresDate).size());
    const auto niveau = nombreAvant(reste, apresNiveau);
    const auto nombreMin = nombreAvant(reste, entreBornes);
    const auto nombreMax = nombreAvant(reste, avantPoints);
    const std::string_view fin = apresPoints;
    if (!date || !niveau || !nombreMin || !nombreMax || !reste.ends_with(fin)) {
        return std::nullopt;
    }
    const auto points = entier(reste.substr(0, reste.size() - fin.size()));
    if (!points) {
        return std::nullopt;
    }
    resultat.date = *date;
    resultat.niveau = *niveau;
    resultat.nombreMin = *nombreMin;
    resultat.nombreMax = *nombreMax;
    resultat.points = *points;
    return resultat;
}

namespace {

// Each line with its number from 1, as lignes() splits them, without copying any.
template <typename Faire>
void pourChaqueLigne(std::string_view contenu, Faire&& faire) {
    const char* debut = contenu.data();
    const char* const fin = debut + contenu.size();
    // Looked for once ahead, not once per line: a file of CR line ends has no LF to find.
    const char* saut = nullptr;
    int numero = 1;
    while (debut < fin) {
        if (saut == nullptr || saut < debut) {
            saut = static_cast<const char*>(
                std::memchr(debut, '\n', static_cast<std::size_t>(fin - debut)));
            saut = saut != nullptr ? saut : fin;
        }
        const char* retour = static_cast<const char*>(
            std::memchr(debut, '\r', static_cast<std::size_t>(saut - debut)));
        const char* bout = retour != nullptr ? retour : saut;
        faire(numero++, std::string_view(debut, static_cast<std::size_t>(bout - debut)));
        if (bout == fin) {
            break;
        }
        debut = bout + 1;
        if (*bout == '\r' && debut < fin && *debut == '\n') {
            ++debut;
        }
    }
}

}  // namespace

OrdreDate ordreDesDates(std::string_view contenu, int* lignes) {
    bool jourSeulement = false;
    bool moisSeulement = false;
    int nombre = 0;
    pourChaqueLigne(contenu, [&](int numero, std::string_view ligne) {
        nombre = numero;
        // The date is what comes before " -> Niveau ": a date's own blanks only ever follow
        // a separator, so the first such piece after the fields read is that one.
        const std::string_view texte = sansBlancs(ligne);
        std::size_t fin = 0;
        const auto champs = champsEnTete(texte, fin);
        if (!champs || !texte.substr(fin).starts_with(apresDate) || champs->chiffres[0] > 2) {
            return;
        }
        const auto& v = champs->valeur;
        jourSeulement = jourSeulement || (v[0] > 12 && v[1] >= 1 && v[1] <= 12);
        moisSeulement = moisSeulement || (v[1] > 12 && v[1] <= 31 && v[0] >= 1 && v[0] <= 12);
    });
    if (lignes != nullptr) {
        *lignes = nombre;
    }
    return moisSeulement && !jourSeulement ? OrdreDate::moisJour : OrdreDate::jourMois;
}

void lireReleve(std::string_view contenu, LecteurReleve& lecteur) {
    int lignes = 0;
    const OrdreDate ordre = ordreDesDates(contenu, &lignes);
    lecteur.lignes(lignes);
    pourChaqueLigne(contenu, [&](int numero, std::string_view ligne) {
        if (numero == 1) {
            return;
        }
        if (numero == 2) {
            lecteur.ligneNiveau(ligne);
            return;
        }
        if (sansBlancs(ligne).empty()) {
            return;
        }
        if (auto resultat = lireResultat(ligne, ordre)) {
            resultat->ligne = numero;
            lecteur.resultat(*resultat);
        } else if (numero > 3) {  // line 3 is the label, whatever it says
            lecteur.illisible(numero, ligne);
        }
    });
}

Releve lireReleve(std::string_view contenu) {
    struct Tout : LecteurReleve {
        Releve releve;
        void ligneNiveau(std::string_view texte) override {
            releve.ligneNiveau = std::string(texte);
            releve.niveau = entier(texte);
        }
        void resultat(const Resultat& resultat) override { releve.resultats.push_back(resultat); }
        void illisible(int ligne, std::string_view texte) override {
            releve.illisibles.push_back({ligne, std::string(texte)});
        }
    } tout;
    lireReleve(contenu, tout);
    return std::move(tout.releve);
}

}  // namespace progression
