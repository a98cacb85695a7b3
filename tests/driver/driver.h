#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "game.h"
#include "toolkit/recording/recording.h"

class TForm1;

// Both windows on the recording toolkit, shown, in the working directory `racine`; `graine` is
// the tick count that seeds the game's draws.
struct JeuEnregistre {
    explicit JeuEnregistre(const std::filesystem::path& racine, std::uint32_t graine = 0);

    tk::recording::RecordingApplication app;
    Jeu jeu;
};

// Plays the main window through the user's actions only: typing, clicks and choices. It holds
// no test framework: each action says whether the window took it, and the caller decides what
// a refusal means.
class Pilote {
public:
    Pilote(tk::recording::RecordingApplication& app, TForm1& form1) : app_(app), f_(form1) {}

    // A double click empties the name field; the name is typed key by key, then "Inscrire".
    bool inscrire(const std::string& nom);
    // Picks the name in the player box, or types it there.
    bool choisir(const std::string& nom);
    // "Jouer" on the entry screen, or "Continuer" on the end panel, then "Commencer"; true when
    // the series runs.
    bool jouer();
    // "Commencer" on a prepared series; true when the series runs.
    bool commencer();

    // Clicks the pieces that show `nombre` on the abacus at its initial position; true when
    // every click was taken and the abacus shows it.
    bool construire(int nombre);
    // Hands in the number on show, right or not: typed and sent with Enter, or built and handed
    // in with the thumb. False when no answer can be handed in: no series running, or the
    // pause after a right answer not over.
    bool rendre(bool juste);
    // Lets the pause after a right answer run out to the next number.
    void attendreNombreSuivant();
    // Both: hands the answer in and waits for the next number. A right answer the abacus could
    // not show throws std::logic_error.
    bool repondre(bool juste);
    // Lets the series clock run to its end.
    void finirSerie();

    bool serieEnCours() const;
    bool finAffichee() const;

private:
    tk::recording::RecordingApplication& app_;
    TForm1& f_;
};
