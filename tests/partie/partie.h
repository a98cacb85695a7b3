#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "dossier_jetable.h"
#include "jeu.h"
#include "toolkit/recording/recording.h"

// The whole game on the recording toolkit, played through the user's actions only: typing,
// clicks, choices and the menu. Shared by the tests, the fuzz targets and the benchmarks, so
// it uses no test framework.
class Partie {
public:
    // `graine` is the tick count that seeds the game's draws.
    explicit Partie(const std::filesystem::path& racine, std::uint32_t graine = 0);

    std::filesystem::path dossierEleves() const;

    // A double click empties the name field; the name is typed key by key, then "Inscrire".
    void inscrire(const std::string& nom);
    // Picks the name in the player box, or types it there.
    void choisir(const std::string& nom);
    // "Jouer" then "Commencer"; false when the series did not start.
    bool jouer();
    // "Commencer" on a prepared series.
    bool commencer();

    // Answers the number on show, typed or built with the beads, and hands it in, then waits
    // out the pause that follows a right answer. False when no answer could be handed in: no
    // series running, or the pause after the last right answer not over.
    bool repondre(bool juste);
    // Lets the series clock run to its end.
    void finirSerie();

    // Forgets what the recording toolkit logged and drew so far, so that a long run keeps
    // only the game's own memory.
    void oublier();

    bool serieEnCours() const { return jeu.form1.Timer2.enabled(); }
    bool finAffichee() const { return jeu.form1.Fini.visible(); }

    tk::recording::RecordingApplication app;
    Jeu jeu;
    TForm1& form1;

private:
    void construire(int nombre);
    void cliquer(const std::string& piece);
};
