/*
 * Plays seeded random series through the recorded game while a small model predicts what each
 * pupil's file must hold. The model keeps a level, the points and the expected lines; it is
 * brought up to date once the game has acted, and the file on disk is then compared with it. A
 * series starts in commencer and runs in serie, and the way it ended decides how the next one is
 * reached. The first difference stops the loop; the window is then closed and the pupils' files
 * and their folder are checked once more.
 */
#include "endurance.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string_view>

#include "progression/dossier.h"
#include "progression/niveaux.h"
#include "recorded_game.h"
#include "unit1/form1.h"
#include "unit2/form2.h"

using namespace std::chrono_literals;

namespace {

const std::vector<std::string> classe{"Lucas", "Zoé", "Marc", "Inès", "Léo"};
constexpr int dernierNiveau = progression::niveauxDisponibles;
constexpr int niveauApresDernier = progression::niveauDeRetour;
constexpr int seuilPassage = progression::seuilPassage;

// One day after another from 1 September 2020, in the short French format: every series
// gets a date that no other series has.
std::string dateDeLaSerie(int n) {
    // Counting in sys_days carries over the ends of months and years: n = 0 gives 01/09/2020 and n
    // = 30 gives 01/10/2020.
    const std::chrono::year_month_day jour{
        std::chrono::sys_days{std::chrono::year{2020} / std::chrono::September / 1} +
        std::chrono::days{n}};
    char texte[16];
    std::snprintf(texte, sizeof texte, "%02u/%02u/%04d", static_cast<unsigned>(jour.day()),
                  static_cast<unsigned>(jour.month()), static_cast<int>(jour.year()));
    return texte;
}

// A result line is known by its start (date and level) and its end (points); the bounds in
// the middle belong to the level table, which other tests check.
struct LigneAttendue {
    std::string debut;
    std::string fin;
};

// What one pupil's file should hold: the number on its level line, and its result lines in the
// order they were recorded. A new pupil stands at level 1 without results.
struct Eleve {
    int niveauFichier = 1;
    std::vector<LigneAttendue> lignes;
};

// Lines ended by CR LF, and whether every line of the file was ended so.
std::vector<std::string> lignesCrLf(const std::string& contenu, bool& bienFormees) {
    std::vector<std::string> lignes;
    bienFormees = true;
    std::size_t debut = 0;
    while (debut < contenu.size()) {
        const std::size_t fin = contenu.find("\r\n", debut);
        // Text after the last CR LF is kept as a line but marks the file as badly formed: "a\r\nb"
        // gives "a" and "b" with bienFormees false. Empty contents give no line and count as well
        // formed, so the caller has to notice the missing lines.
        if (fin == std::string::npos) {
            bienFormees = false;
            lignes.push_back(contenu.substr(debut));
            break;
        }
        lignes.push_back(contenu.substr(debut, fin - debut));
        debut = fin + 2;
    }
    // The search above stops only at the pair, so a lone CR or LF stays inside a line: "a\nb\r\n"
    // comes out as one line and is caught here.
    for (const std::string& ligne : lignes) {
        if (ligne.find_first_of("\r\n") != std::string::npos) {
            bienFormees = false;
        }
    }
    return lignes;
}

// How a series ended: its clock ran out, or the menu broke it off.
enum class Fin { Horloge, NiveauChange, JoueurChange };

class Classe {
public:
    Classe(const std::filesystem::path& racine, std::uint32_t graine)
        : partie_(racine, graine), alea_(graine) {}

    BilanEndurance jouer(int series, const std::function<void(int)>& apresSerie) {
        for (const std::string& nom : classe) {
            partie_.inscrire(nom);
            eleves_.try_emplace(nom);
        }
        changerDeJoueur();
        for (;;) {
            const Fin fin = serie();
            partie_.oublier();
            if (apresSerie) {
                apresSerie(bilan_.series);
            }
            // Tested only after a series, so at least one is played even when `series` is 0.
            if (bilan_.series >= series || !bilan_.ecarts.empty()) {
                break;
            }
            // The end panel, with its choice of ways on, is there only after the clock ran out; a
            // series broken off leads straight to the next start or to the choice of a pupil.
            switch (fin) {
                case Fin::Horloge:
                    entreDeuxSeries();
                    break;
                case Fin::NiveauChange:
                    commencer();
                    break;
                case Fin::JoueurChange:
                    changerDeJoueur();
                    break;
            }
        }
        // Every series was recorded when it ended: closing the window must write nothing more.
        partie_.app.closeWindow(partie_.form1.Form1);
        // Pupils who were never drawn are checked too: their file must still say level 1 and hold
        // no result.
        for (const std::string& nom : classe) {
            verifierFichier(nom);
        }
        verifierDossier();
        return bilan_;
    }

private:
    // From 0 to bornes - 1; bornes must be above zero. The standard fixes the numbers of mt19937
    // but not those of its distributions, so with a plain remainder a seed gives the same draws
    // whatever the library.
    int tirage(int bornes) { return static_cast<int>(alea_() % static_cast<unsigned>(bornes)); }

    void ecart(const std::string& texte) {
        // The number is the count of series started so far: a wrong level found while loading a
        // pupil carries the number of the series before, 0 for the very first.
        bilan_.ecarts.push_back("série " + std::to_string(bilan_.series) + " : " + texte);
    }

    // What the game does to the level when it prepares a series.
    void preparer() {
        // Passing the last level leaves niveau_ one above it, and the file keeps that number too;
        // the return to niveauApresDernier comes only here.
        if (niveau_ > dernierNiveau) {
            niveau_ = niveauApresDernier;
        }
    }

    // What a recording should leave in the pupil's file.
    void enregistrer() {
        // A series without points leaves neither a line nor a new level. As points_ goes back to 0
        // below, a second call for the same series does nothing either, as when a menu command
        // follows the end panel.
        if (points_ == 0) {
            return;
        }
        Eleve& eleve = eleves_[joueur_];
        eleve.lignes.push_back({date_ + " -> Niveau " + std::to_string(niveauJoue_) + ". Nombres ",
                                " : " + std::to_string(points_) + " point(s)."});
        // A series played at level 3 with enough points has a line for level 3 but puts 4 on the
        // level line.
        if (points_ >= seuilPassage) {
            niveau_ = niveauJoue_ + 1;
        }
        eleve.niveauFichier = niveau_;
        points_ = 0;
        ++bilan_.lignesAttendues;
        verifierFichier(joueur_);
    }

    void commencer() {
        preparer();
        niveauJoue_ = niveau_;
        // The date is taken before the count goes up, so the first series uses n = 0 and is
        // reported as series 1.
        date_ = dateDeLaSerie(bilan_.series);
        partie_.app.setToday(date_);
        ++bilan_.series;
        if (!partie_.commencer()) {
            ecart("la série ne commence pas");
        }
    }

    void changerDeJoueur() {
        joueur_ = classe[static_cast<std::size_t>(tirage(static_cast<int>(classe.size())))];
        partie_.choisir(joueur_);
        niveau_ = eleves_[joueur_].niveauFichier;
        // Compared before preparer: a pupil who passed the last level has dernierNiveau + 1 in the
        // file, and loading must give that number.
        if (partie_.form1.etat.niveau != niveau_) {
            ecart(joueur_ + " est chargé au niveau " + std::to_string(partie_.form1.etat.niveau) +
                  ", attendu " + std::to_string(niveau_));
        }
        partie_.app.click(partie_.form1.BitBtn1);
        preparer();
        commencer();
    }

    // Returns whether the command left the series: on the last level "next" does nothing,
    // nor "previous" on the first. The next series is then prepared, not started.
    bool menuNiveau(int pas) {
        // Decided before enregistrer, which may itself raise niveau_.
        const bool permis = pas > 0 ? niveau_ < dernierNiveau : niveau_ > 1;
        partie_.app.click(pas > 0 ? partie_.form1.MenuItem7 : partie_.form1.MenuItem5);
        if (!permis) {
            return false;
        }
        // The step comes after the recording, so the file does not know of it: passing level 2 and
        // then asking for the next level leaves 3 in the file and 4 to play, if there are that
        // many levels.
        enregistrer();
        niveau_ += pas;
        preparer();
        return true;
    }

    void menuChangerDeJoueur() {
        // The click comes first, since enregistrer reads the file that the game should have
        // written by then.
        partie_.app.click(partie_.form1.MenuItem6);
        enregistrer();
    }

    // Answers until the clock runs out, unless the series is broken off from the menu.
    Fin serie() {
        // About one series in ten gets a menu command, at step 1 to 40. pas never equals -1, so
        // the others run until the clock stops.
        const int interruption = tirage(10) == 0 ? 1 + tirage(40) : -1;
        const int justesse = 50 + tirage(50);  // per cent of right answers in this series
        for (int pas = 0; partie_.serieEnCours(); ++pas) {
            partie_.app.advance(std::chrono::milliseconds(tirage(1200)));
            // The time just passed may have used up the clock, and then there is no question left
            // to answer.
            if (!partie_.serieEnCours()) {
                break;
            }
            if (pas == interruption) {
                const int commande = tirage(3);
                if (commande == 2) {
                    menuChangerDeJoueur();
                    return Fin::JoueurChange;
                }
                // After a refused command the series is still running, and the same step goes on
                // to give its answer.
                if (menuNiveau(commande == 0 ? 1 : -1)) {
                    return Fin::NiveauChange;
                }
            }
            const bool juste = tirage(100) < justesse;
            // The answer is given in either case; it scores only if it was meant to be right and
            // repondre returned true.
            if (partie_.repondre(juste) && juste) {
                ++points_;
            }
        }
        if (!partie_.finAffichee()) {
            ecart("la série s'arrête sans le panneau de fin");
        }
        enregistrer();
        return Fin::Horloge;
    }

    void entreDeuxSeries() {
        TForm1& f = partie_.form1;
        const int choix = tirage(100);
        // Shares out of 100: 50 go on directly, 15 change pupil, 20 ask for another level, half of
        // them up and half down, and the last 15 try another menu command first.
        if (choix < 50) {
            partie_.app.click(f.BitBtn2);
            preparer();
            commencer();
        } else if (choix < 65) {
            partie_.app.click(f.BitBtn3);
            changerDeJoueur();
        } else if (choix < 85) {
            // From the end panel a refused level change only hides the panel: the pupil
            // then goes back to the entry screen through the menu.
            if (menuNiveau(choix < 75 ? 1 : -1)) {
                commencer();
            } else {
                menuChangerDeJoueur();
                changerDeJoueur();
            }
        } else if (choix < 90) {
            partie_.app.click(f.MenuItem2);
            partie_.app.click(f.BitBtn2);
            commencer();
        } else if (choix < 95) {
            partie_.app.click(f.MenuItem9);
            partie_.app.click(partie_.jeu.form2.Button1);
            partie_.app.click(f.BitBtn2);
            commencer();
        } else {
            // Refused on the end panel: nothing is recorded, the panel stays.
            partie_.app.click(f.MenuItem6);
            partie_.app.click(f.BitBtn3);
            changerDeJoueur();
        }
    }

    void verifierFichier(const std::string& nom) {
        const Eleve& eleve = eleves_[nom];
        bool bienFormees = false;
        const std::vector<std::string> lignes =
            lignesCrLf(contenuFichier(partie_.dossierEleves() / nom), bienFormees);
        if (!bienFormees) {
            ecart("le fichier de " + nom + " a une ligne sans CR LF");
        }
        const std::vector<std::string> entete{"Ton niveau :", std::to_string(eleve.niveauFichier),
                                              "Tes résultats :"};
        // An unreadable file comes back as empty contents and fails at the first of these lines.
        // Past this loop there are at least three lines, so the subtraction below cannot wrap
        // round.
        for (std::size_t i = 0; i < entete.size(); ++i) {
            if (i >= lignes.size() || lignes[i] != entete[i]) {
                ecart("le fichier de " + nom + " a en ligne " + std::to_string(i + 1) + " « " +
                      (i < lignes.size() ? lignes[i] : "") + " », attendu « " + entete[i] + " »");
                return;
            }
        }
        const std::size_t resultats = lignes.size() - entete.size();
        if (resultats != eleve.lignes.size()) {
            ecart("le fichier de " + nom + " a " + std::to_string(resultats) +
                  " lignes de résultat, attendu " + std::to_string(eleve.lignes.size()));
        }
        // With a wrong count the common part is still compared, which shows the place: after a
        // lost line, the next one turns up at its index. One report is enough, as the lines behind
        // it would be shifted too.
        for (std::size_t i = 0; i < std::min(resultats, eleve.lignes.size()); ++i) {
            const std::string_view ligne = lignes[entete.size() + i];
            const LigneAttendue& attendue = eleve.lignes[i];
            if (!ligne.starts_with(attendue.debut) || !ligne.ends_with(attendue.fin)) {
                ecart("le fichier de " + nom + " a pour résultat " + std::to_string(i + 1) + " « " +
                      std::string(ligne) + " », attendu « " + attendue.debut + "…" + attendue.fin +
                      " »");
                return;
            }
        }
    }

    void verifierDossier() {
        std::vector<std::string> noms;
        for (const auto& entree : std::filesystem::directory_iterator(partie_.dossierEleves())) {
            if (entree.path().filename() != progression::nomVerrou) {
                noms.push_back(entree.path().filename().string());
            }
        }
        // The order of a directory listing is unspecified, so both lists are sorted; a missing
        // name and a stray file then both show up as a difference.
        std::sort(noms.begin(), noms.end());
        std::vector<std::string> attendus = classe;
        std::sort(attendus.begin(), attendus.end());
        if (noms != attendus) {
            std::string liste;
            for (const std::string& nom : noms) {
                liste += " « " + nom + " »";
            }
            ecart("le dossier des élèves contient" + liste);
        }
        for (const std::string& erreur : partie_.app.errors()) {
            ecart("boîte d'erreur : " + erreur);
        }
    }

    Partie partie_;
    std::mt19937 alea_;
    BilanEndurance bilan_;
    std::map<std::string, Eleve> eleves_;
    std::string joueur_;
    std::string date_;
    // The level for the next series. It moves ahead of niveauJoue_, the level of the series being
    // played, once a series is recorded with enough points.
    int niveau_ = 1;
    int niveauJoue_ = 1;
    // Points of the current series not yet recorded; back to 0 whenever serie returns.
    int points_ = 0;
};

}  // namespace

BilanEndurance endurance(const std::filesystem::path& racine, int series, std::uint32_t graine,
                         const std::function<void(int)>& apresSerie) {
    return Classe(racine, graine).jouer(series, apresSerie);
}
