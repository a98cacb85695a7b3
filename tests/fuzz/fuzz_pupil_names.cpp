#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "progression/dossier.h"
#include "recorded_game.h"
#include "sandbox.h"
#include "unit1/form1.h"

// Any text as pupils' names, one a line: each is typed into the name field and registered,
// then the same text, as it came, is chosen in the player box. The registration rules, the
// files made and the loads are checked after each name.

namespace {

constexpr std::size_t nomsParEntree = 8;
const std::string fichierInscrit = "Ton niveau :\r\n1\r\nTes résultats :\r\n";

std::vector<std::string> noms(std::string_view texte) {
    std::vector<std::string> liste;
    while (!texte.empty() && liste.size() < nomsParEntree) {
        const std::size_t fin = texte.find('\n');
        liste.emplace_back(texte.substr(0, fin));
        texte.remove_prefix(fin == std::string_view::npos ? texte.size() : fin + 1);
    }
    return liste;
}

// C0, DEL and C1 (U+0080 to U+009F, in UTF-8 C2 80 to C2 9F), as a pasted line break.
bool controle(const std::string& nom) {
    const bool c0OuDel = std::ranges::any_of(nom, [](char c) {
        const auto octet = static_cast<unsigned char>(c);
        return octet < 0x20 || octet == 0x7F;
    });
    bool c1 = false;
    for (std::size_t i = 0; i + 1 < nom.size(); ++i) {
        const auto suivant = static_cast<unsigned char>(nom[i + 1]);
        c1 = c1 || (nom[i] == '\xC2' && suivant >= 0x80 && suivant <= 0x9F);
    }
    return c0OuDel || c1;
}

// The names a registration turns down without a word.
bool refuse(const std::string& nom, const std::set<std::string>& inscrits) {
    const bool temporaire = progression::fichierDuJeu(nom);
    return nom.empty() || nom == " " || nom == "Inscrire nouveau joueur ici." || nom == "." ||
           nom == ".." || nom.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos ||
           controle(nom) || temporaire || inscrits.contains(nom);
}

std::set<std::string> joueurs(const TForm1& f) {
    std::set<std::string> liste;
    for (int i = 0; i < f.ComboBox1.itemCount(); ++i) {
        liste.insert(f.ComboBox1.item(i));
    }
    return liste;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static const Bac bac;
    std::set<std::string> inscrits;
    {
        Partie partie(bac.travail());
        const TForm1& f = partie.form1;
        const long longueurMax = ::pathconf(partie.dossierEleves().c_str(), _PC_NAME_MAX);
        std::size_t erreurs = 0;
        for (const std::string& texte : noms({reinterpret_cast<const char*>(donnees), taille})) {
            partie.inscrire(texte);
            // What the keys left in the field: a backspace deletes, a return adds nothing.
            const std::string nom = f.Edit2.text();
            if (refuse(nom, inscrits)) {
                exiger(partie.app.errors().size() == erreurs, "a refused name says nothing");
            } else if (static_cast<long>(nom.size()) > longueurMax) {
                exiger(partie.app.errors().size() == ++erreurs,
                       "a name too long for the file system shows the error box");
            } else {
                exiger(partie.app.errors().size() == erreurs, "a plain new name registers");
                inscrits.insert(nom);
                exiger(contenuFichier(bac.eleves() / nom) == fichierInscrit,
                       "a new pupil's file holds level 1 and the results title");
                exiger(f.ComboBox1.text() == "Qui joue ?", "the list rebuilt asks who plays");
            }
            exiger(joueurs(f) == inscrits, "the player list is the registered pupils");

            partie.choisir(texte);
            exiger(f.etat.nomJoueur == texte, "the current player is the box's text");
            if (inscrits.contains(texte)) {
                exiger(f.ListBox1.count() == 3 && f.etat.niveau == 1 && f.BitBtn1.enabled(),
                       "a registered pupil loads with the three lines of a new file");
            } else {
                exiger(f.ListBox1.count() == 0, "a text naming no pupil loads nothing");
            }
            exiger(partie.app.errors().size() == erreurs, "choosing shows no error box");
        }
    }
    bac.verifier(inscrits);
    bac.vider();
    return 0;
}
