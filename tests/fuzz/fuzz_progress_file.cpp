#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pupil_files.h"
#include "recorded_game.h"
#include "sandbox.h"
#include "unit1/form1.h"

// Any bytes as Lucas's progress file: the game chooses him, and when the file loads, plays a
// series and records it. The reading and the rewrite are checked against the file's rules.

namespace {

// Lines end with CR LF, LF or CR; a last line without an end counts.
std::vector<std::string> lignesDuFichier(std::string_view texte) {
    std::vector<std::string> lignes;
    std::string ligne;
    bool commencee = false;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == '\n' || c == '\r') {
            lignes.push_back(ligne);
            ligne.clear();
            commencee = false;
            if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') {
                ++i;
            }
        } else {
            ligne += c;
            commencee = true;
        }
    }
    if (commencee) {
        lignes.push_back(ligne);
    }
    return lignes;
}

// Leading blanks, an optional sign, decimal digits to the end, a value that fits 32 bits.
// Worked out by other means than the game's, so that it checks them.
std::optional<std::int64_t> niveauLu(std::string_view texte) {
    texte.remove_prefix(std::min(texte.find_first_not_of(" \t"), texte.size()));
    const bool signe = !texte.empty() && (texte.front() == '+' || texte.front() == '-');
    const std::string_view chiffres = texte.substr(signe ? 1 : 0);
    if (chiffres.empty() || chiffres.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view utiles =
        chiffres.substr(std::min(chiffres.find_first_not_of('0'), chiffres.size()));
    // Eleven digits or more never fit 32 bits.
    if (utiles.size() > 10) {
        return std::nullopt;
    }
    std::int64_t valeur = 0;
    std::from_chars(utiles.data(), utiles.data() + utiles.size(), valeur);
    valeur = signe && texte.front() == '-' ? -valeur : valeur;
    if (valeur < INT32_MIN || valeur > INT32_MAX) {
        return std::nullopt;
    }
    return valeur;
}

std::vector<std::string> lignesAffichees(const TForm1& f) {
    std::vector<std::string> lignes;
    for (int i = 0; i < f.ListBox1.count(); ++i) {
        lignes.push_back(f.ListBox1.line(i));
    }
    return lignes;
}

constexpr int dernierNiveau = 32;
constexpr int niveauApresDernier = 29;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static const Bac bac;
    const std::string contenu(reinterpret_cast<const char*>(donnees), taille);
    deposer(bac.travail(), "Lucas", contenu);
    {
        Partie partie(bac.travail());
        const TForm1& f = partie.form1;
        partie.choisir("Lucas");

        const std::vector<std::string> lignes = lignesDuFichier(contenu);
        const std::string ligneNiveau = lignes.size() > 1 ? lignes[1] : std::string();
        const std::optional<std::int64_t> niveau = niveauLu(ligneNiveau);
        if (!niveau) {
            // The message travels as a C string: a NUL in the line ends it there.
            const std::string message = "\"" + ligneNiveau + "\" is an invalid integer";
            exiger(partie.app.errors() ==
                       std::vector<std::string>{message.substr(0, message.find('\0'))},
                   "a level line that is not a whole number shows the error box with it");
            exiger(f.ListBox1.count() == 0 && !f.BitBtn1.enabled(),
                   "a failed load shows no line and does not enable Jouer");
            exiger(contenuFichier(bac.eleves() / "Lucas") == contenu,
                   "a failed load leaves the file as it was");
        } else {
            exiger(partie.app.errors().empty(), "a file with a whole level loads without error");
            exiger(lignesAffichees(f) == lignes, "the results list shows every line as read");
            exiger(f.etat.niveau == *niveau, "the level is the second line's number");
            exiger(f.BitBtn1.enabled(), "a complete load enables Jouer");

            // The input's length decides the points, from none to a pass.
            const int points = static_cast<int>(taille % 14);
            exiger(partie.jouer(), "Jouer then Commencer start the series");
            for (int i = 0; i < points; ++i) {
                partie.repondre(true);
            }
            // "Changer de joueur" records the series at once: no need to wait for its clock.
            partie.app.click(f.MenuItem6);
            exiger(partie.app.errors().empty(), "the series is recorded without error");
            const std::string ecrit = contenuFichier(bac.eleves() / "Lucas");
            if (points == 0) {
                exiger(ecrit == contenu, "a series without points leaves the file untouched");
            } else {
                const std::int64_t joue = *niveau > dernierNiveau ? niveauApresDernier : *niveau;
                std::string attendu =
                    "Ton niveau :\r\n" + std::to_string(points >= 10 ? joue + 1 : joue) + "\r\n";
                for (std::size_t i = 2; i < lignes.size(); ++i) {
                    attendu += lignes[i] + "\r\n";
                }
                attendu += "05/03/2013 -> Niveau " + std::to_string(joue) + ". Nombres ";
                const std::string fin = " : " + std::to_string(points) + " point(s).\r\n";
                exiger(ecrit.starts_with(attendu) && ecrit.ends_with(fin) &&
                           ecrit.size() >= attendu.size() + fin.size() &&
                           ecrit.find_first_of("\r\n", attendu.size()) == ecrit.size() - 2,
                       "the rewrite keeps every older line, in CR LF, and adds one result line");
            }
        }
    }
    bac.verifier({"Lucas"});
    bac.vider();
    return 0;
}
