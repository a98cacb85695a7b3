#include "progression/format.h"

#include <algorithm>

namespace progression {

std::string ligneResultat(const std::string& date, std::int32_t niveau, std::int32_t nombreMin,
                          std::int32_t nombreMax, std::int32_t points) {
    return date + apresDate + std::to_string(niveau) + apresNiveau + std::to_string(nombreMin) +
           entreBornes + std::to_string(nombreMax) + avantPoints + std::to_string(points) +
           apresPoints;
}

std::vector<std::string> lignes(std::string_view contenu) {
    std::vector<std::string> resultat;
    std::size_t debut = 0;
    for (std::size_t i = 0; i < contenu.size(); ++i) {
        const char c = contenu[i];
        if (c != '\r' && c != '\n') {
            continue;
        }
        resultat.emplace_back(contenu.substr(debut, i - debut));
        // CR LF is one end, not two: "a\r\n\nb" gives "a", an empty line and "b".
        if (c == '\r' && i + 1 < contenu.size() && contenu[i + 1] == '\n') {
            ++i;
        }
        debut = i + 1;
    }
    if (debut < contenu.size()) {
        resultat.emplace_back(contenu.substr(debut));
    }
    return resultat;
}

// Sized once: a file of 10,000 lines grown line by line would be copied and moved to fresh
// memory a dozen times.
std::string contenu(const std::vector<std::string>& lignes) {
    std::size_t taille = 0;
    for (const std::string& ligne : lignes) {
        // sizeof counts the literal's closing NUL, hence the minus one: two bytes per line end.
        taille += ligne.size() + sizeof finDeLigne - 1;
    }
    std::string texte;
    texte.reserve(taille);
    for (const std::string& ligne : lignes) {
        texte += ligne;
        texte += finDeLigne;
    }
    return texte;
}

std::vector<std::string> lignesNouvelEleve(std::string_view niveau) {
    return {etiquetteNiveau, std::string(niveau), etiquetteResultats};
}

std::vector<std::string> lignesReecrites(std::int32_t niveau,
                                         const std::vector<std::string>& tenues,
                                         const std::vector<std::string>& nouvelles) {
    std::vector<std::string> lignes{etiquetteNiveau, std::to_string(niveau)};
    // The two new level lines take the place of the first two held, so five held lines and two new
    // ones make seven. With fewer than two held, the level lines still count for two.
    lignes.reserve(std::max<std::size_t>(tenues.size(), 2) + nouvelles.size());
    // Without this test, begin() + 2 would run past the end of a file of one line or none.
    if (tenues.size() > 2) {
        lignes.insert(lignes.end(), tenues.begin() + 2, tenues.end());
    }
    lignes.insert(lignes.end(), nouvelles.begin(), nouvelles.end());
    return lignes;
}

// Read digit by digit: a school's files hold millions of these small numbers.
std::optional<std::int32_t> entier(std::string_view texte) {
    std::size_t i = 0;
    while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t')) {
        ++i;
    }
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
        negatif = texte[i] == '-';
        ++i;
    }
    // Empty text, blanks alone or a lone sign hold no digit and are not read as zero.
    if (i == texte.size()) {
        return std::nullopt;
    }
    // Past 32 bits the value stops growing, and the digits that follow are still checked.
    constexpr std::int64_t plafond = std::int64_t{1} << 32;
    std::int64_t valeur = 0;
    for (; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // The cap lies outside the 32-bit range with either sign, so a capped value is always
        // refused below, and the multiplication by ten cannot overflow 64 bits.
        valeur = std::min(valeur * 10 + (c - '0'), plafond);
    }
    // The sign is applied in 64 bits, before the range test, so that "-2147483648" is accepted
    // while "2147483648" is not.
    valeur = negatif ? -valeur : valeur;
    if (valeur < INT32_MIN || valeur > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(valeur);
}

bool fichierDeProgression(std::string_view contenu) {
    // The line ends as lignes() takes them, without splitting a school's long files whole.
    const auto finDeLaLigne = [&](std::size_t debut) {
        return std::min(contenu.find_first_of("\r\n", debut), contenu.size());
    };
    const auto apres = [&](std::size_t fin) {
        return fin + (contenu.compare(fin, 2, "\r\n") == 0 ? 2 : 1);
    };
    const std::size_t finPremiere = finDeLaLigne(0);
    if (finPremiere == contenu.size()) {
        return false;
    }
    const std::size_t debut = apres(finPremiere);
    return entier(contenu.substr(debut, finDeLaLigne(debut) - debut)).has_value();
}

// A NUL ends the name where the system reads it: "Lucas\0x" would reach Lucas's file.
bool nomFichierSimple(std::string_view nom) {
    return !nom.empty() && nom != "." && nom != ".." &&
           nom.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool contientControle(std::string_view nom) {
    for (std::size_t i = 0; i < nom.size(); ++i) {
        // Where char is signed, the bytes of an accented letter are negative and would pass for
        // controls below 0x20.
        const auto octet = static_cast<unsigned char>(nom[i]);
        if (octet < 0x20 || octet == 0x7F) {
            return true;
        }
        // U+0080 to U+009F are C2 80 to C2 9F.
        if (octet == 0xC2 && i + 1 < nom.size()) {
            const auto suivant = static_cast<unsigned char>(nom[i + 1]);
            if (suivant >= 0x80 && suivant <= 0x9F) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace progression
