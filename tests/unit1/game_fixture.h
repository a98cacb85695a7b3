#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "driver.h"
#include "fixture.h"
#include "game.h"
#include "pupil_files.h"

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

// Both windows on the recording toolkit, in a fresh working directory, with pupils' files
// written before start-up. The pupil Lucas plays unless a test says otherwise.
class JeuDeTest : public ::testing::Test {
protected:
    static constexpr const char* eleve = "Lucas";

    std::filesystem::path dossierEleves() const { return ::dossierEleves(dossier.chemin()); }

    // A pupil's file as the game writes it, at `niveau` (the level line as it stands).
    void deposerEleve(const std::string& nom, const std::string& niveau) {
        ::deposerEleve(dossier.chemin(), nom, niveau);
    }

    void demarrer() {
        jeu = std::make_unique<Jeu>(app, dossier.chemin());
        jeu->montrer();
        pilote = std::make_unique<Pilote>(app, jeu->form1);
    }

    TForm1& f() { return jeu->form1; }

    // The lines of a pupil's file; a line end other than CR LF fails the test.
    std::vector<std::string> fichier(const std::string& nom = eleve) const {
        const std::string texte = contenuFichier(dossierEleves() / nom);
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
        return {f().Entree.visible(), f().commence.visible(), f().Fini.visible(),
                f().Panel3.visible()};
    }

    // The road to each screen, by the user's actions only.
    void choisir(const std::string& nom = eleve) { ASSERT_TRUE(pilote->choisir(nom)); }
    void allerPret() {
        choisir();
        ASSERT_TRUE(app.click(f().BitBtn1));
        ASSERT_EQ(ecran(), ecranPret);
    }
    void allerSerie() {
        allerPret();
        ASSERT_TRUE(pilote->commencer());
    }
    void finirSerie() {
        pilote->finirSerie();
        ASSERT_EQ(ecran(), ecranFin);
    }
    void allerApprentissage() { ASSERT_TRUE(app.click(f().BitBtn6)); }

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
                ASSERT_TRUE(app.click(f().etat.niveau == 1 ? f().MenuItem5 : f().MenuItem7));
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
            ASSERT_EQ(f().etat.points, i + 1);
            pilote->attendreNombreSuivant();
        }
    }

    DossierJetable dossier;
    tk::recording::RecordingApplication app;
    std::unique_ptr<Jeu> jeu;
    std::unique_ptr<Pilote> pilote;
};
