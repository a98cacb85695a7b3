#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"
#include "game.h"
#include "pupil_files.h"
#include "scratch_folder.h"
#include "toolkit/controls.h"
#include "toolkit/recording/recording.h"
#include "unit1/form1.h"

// The screens, by the visibility of the four controls that make them up.
struct Ecran {
    bool entree, commence, fini, panel3;
    bool operator==(const Ecran&) const = default;
};

inline constexpr Ecran ecranEntree{true, false, false, false};
inline constexpr Ecran ecranPret{false, true, false, false};
inline constexpr Ecran ecranSerie{false, false, false, false};
inline constexpr Ecran ecranFin{false, false, true, false};
inline constexpr Ecran ecranRepos{false, false, false, false};
inline constexpr Ecran ecranApprentissage{false, false, false, true};

// The screens a test starts from.
enum class Depart { Entree, Pret, Serie, Fin, Repos, Apprentissage };

inline std::ostream& operator<<(std::ostream& out, const Ecran& e) {
    return out << "{Entree " << e.entree << ", commence " << e.commence << ", Fini " << e.fini
               << ", Panel3 " << e.panel3 << "}";
}

// Both windows on the recording toolkit in a throw-away working directory, played through the
// driver. The test puts pupils' files in the pupil folder first, then starts the game; it may
// start it again on the same folder, as the next morning. The pupil Lucas plays unless a test
// says otherwise.
//
// The verbs: `deposer` and `deposerEleve` write a file straight into the pupil folder, as an
// earlier game left it; `inscrire` registers a name through the window; `finirSerie` lets the
// series clock run out with the points as they stand, `finirSerieAvec` with the points it is given.
class JeuDeTest : public ::testing::Test {
protected:
    static constexpr const char* eleve = "Lucas";

    // The game started in the working directory; a game already running ends after the new
    // one has read the folder.
    void demarrer() {
        jeu = std::make_unique<Jeu>(app, dossier.chemin());
        jeu->montrer();
        form1 = &jeu->form1;
        pilote = std::make_unique<Pilote>(app, *form1);
    }

    std::filesystem::path dossierEleves() const { return ::dossierEleves(dossier.chemin()); }
    void deposer(const std::string& nom, const std::string& octets) {
        ::deposer(dossier.chemin(), nom, octets);
    }
    // A pupil's file as the game writes it, at `niveau` (the level line as it stands).
    void deposerEleve(const std::string& nom, const std::string& niveau,
                      const std::vector<std::string>& resultats = {}) {
        ::deposerEleve(dossier.chemin(), nom, niveau, resultats);
    }
    std::string octets(const std::string& nom) const {
        return contenuFichier(dossierEleves() / nom);
    }
    // The lines of a pupil's file; a line end other than CR LF fails the test.
    std::vector<std::string> lignesDuFichier(const std::string& nom = eleve) const {
        const std::string texte = octets(nom);
        std::vector<std::string> lignes;
        std::size_t debut = 0;
        while (debut < texte.size()) {
            const std::size_t fin = texte.find("\r\n", debut);
            if (fin == std::string::npos) {
                ADD_FAILURE() << "the file does not end with CR LF: " << texte;
                break;
            }
            lignes.push_back(texte.substr(debut, fin - debut));
            debut = fin + 2;
        }
        return lignes;
    }

    Ecran ecran() {
        return {form1->Entree.visible(), form1->commence.visible(), form1->Fini.visible(),
                form1->Panel3.visible()};
    }

    // The user's actions.
    void choisir(const std::string& nom = eleve) { ASSERT_TRUE(pilote->choisir(nom)); }
    void inscrire(const std::string& nom) { ASSERT_TRUE(pilote->inscrire(nom)); }
    // Starts a series from the entry screen or the end panel.
    void commencerSerie() { ASSERT_TRUE(pilote->jouer()); }
    void finirSerie() {
        pilote->finirSerie();
        ASSERT_EQ(ecran(), ecranFin);
    }
    // Lets the series clock run out with `points` scored: how points are earned is the
    // exercises' business, not the file's.
    void finirSerieAvec(int points) {
        form1->etat.points = points;
        app.advance(std::chrono::milliseconds(100 * form1->Timer2.interval()));
        ASSERT_TRUE(form1->Fini.visible());
    }
    void jouerSerieAvec(int points) {
        commencerSerie();
        finirSerieAvec(points);
    }

    // The road to each screen, by the user's actions only.
    void allerPret() {
        choisir();
        ASSERT_TRUE(app.click(form1->BitBtn1));
        ASSERT_EQ(ecran(), ecranPret);
    }
    void allerSerie() {
        allerPret();
        ASSERT_TRUE(pilote->commencer());
    }
    void allerApprentissage() { ASSERT_TRUE(app.click(form1->BitBtn6)); }

    // Every screen is reached from a start with the pupil chosen. In a series the points are
    // scored first; the end panel shows a series that ended with them; the play area at rest
    // comes from an end panel at level 1 or 32, the ends where the level cannot move.
    void allerA(Depart depart, int points = 0) {
        switch (depart) {
            case Depart::Entree:
                choisir();
                break;
            case Depart::Pret:
                allerPret();
                break;
            case Depart::Serie:
                allerSerie();
                ASSERT_NO_FATAL_FAILURE(marquer(points));
                break;
            case Depart::Fin:
                allerSerie();
                ASSERT_NO_FATAL_FAILURE(marquer(points));
                finirSerie();
                break;
            case Depart::Repos:
                allerSerie();
                finirSerie();
                ASSERT_TRUE(
                    app.click(form1->etat.niveau == 1 ? form1->MenuItem5 : form1->MenuItem7));
                ASSERT_EQ(ecran(), ecranRepos);
                break;
            case Depart::Apprentissage:
                choisir();
                allerApprentissage();
                break;
        }
    }

    // Builds n on an abacus at its initial position, by clicks on the pieces.
    void construire(int n) { ASSERT_TRUE(pilote->construire(n)) << n; }

    // The right answer to the number on show: typed and sent with Enter, or built on the
    // abacus and handed in with the thumb.
    void repondreJuste() { ASSERT_TRUE(pilote->rendre(true)); }

    // Each right answer scores and the next number comes after the half-second pause.
    void marquer(int points) {
        for (int i = 0; i < points; ++i) {
            repondreJuste();
            ASSERT_EQ(form1->etat.points, i + 1);
            pilote->attendreNombreSuivant();
        }
    }

    // In this order, so that the game ends before its folder goes.
    DossierJetable dossier;
    tk::recording::RecordingApplication app;
    std::unique_ptr<Jeu> jeu;
    TForm1* form1 = nullptr;  // the main window of the game started last
    std::unique_ptr<Pilote> pilote;
};

// The same, the game started before each test on an empty pupil folder.
class JeuDemarre : public JeuDeTest {
protected:
    void SetUp() override { demarrer(); }
};

// The active pieces on show, left to right, "Q" for the five-bead block: "Q 6 7".
inline std::string piecesActives(TForm1& f) {
    std::ostringstream out;
    if (f.Quinte1.visible() && f.Quinte1.hint() == "5") {
        out << "Q ";
    }
    for (int j = 1; j <= 10; ++j) {
        const auto& bille = f.form.get<tk::Picture>("Image" + std::to_string(j));
        if (bille.visible() && bille.hint() == "1") {
            out << j << ' ';
        }
    }
    std::string s = out.str();
    if (!s.empty()) {
        s.pop_back();
    }
    return s;
}
