/*
 * Plays the game by clicks, keys and advances of the application's clock, reading the form's state
 * to choose the next action and check its effect. A series counts as running while Timer2 is
 * enabled, and the playing methods rely on that test. The waiting loops are bounded, so a game
 * that stops responding cannot hang them.
 */
#include "driver.h"

#include <chrono>
#include <stdexcept>

#include "bead_plan.h"
#include "unit1/form1.h"

using namespace std::chrono_literals;

namespace {
constexpr char32_t retourArriere = 8;
constexpr char32_t entree = 13;
}  // namespace

// The comma expression sets the tick count before `jeu` is constructed, so it is in place when
// FormCreate seeds from it.
JeuEnregistre::JeuEnregistre(const std::filesystem::path& racine, std::uint32_t graine)
    : jeu((app.setTickCount(graine), app), racine) {
    jeu.montrer();
}

bool Pilote::inscrire(const std::string& nom) {
    return app_.doubleClick(f_.Edit2) && app_.type(f_.Edit2, nom) && app_.click(f_.Button5);
}

bool Pilote::choisir(const std::string& nom) {
    return app_.chooseOrType(f_.ComboBox1, nom);
}

bool Pilote::jouer() {
    tk::Button& depart = f_.Fini.visible() ? f_.BitBtn2 : f_.BitBtn1;
    return app_.click(depart) && commencer();
}

bool Pilote::commencer() {
    // The click's own result is dropped: the timer that commenceClick enables tells whether the
    // series started.
    app_.click(f_.commence);
    return serieEnCours();
}

bool Pilote::construire(int nombre) {
    for (const std::string& piece : piecesPour(f_.etat.typeBoulier, nombre)) {
        if (!app_.click(f_.form.get<tk::Picture>(piece))) {
            return false;
        }
    }
    return f_.compterPoints() == nombre;
}

bool Pilote::rendre(bool juste) {
    if (!serieEnCours() || f_.etat.repondu != 0) {
        return false;
    }
    const int nombre = f_.etat.nombrePropose;
    if (f_.Image11.visible()) {
        if (juste && !construire(nombre)) {
            throw std::logic_error("the beads clicked do not show " + std::to_string(nombre));
        }
        return app_.click(f_.Image11);
    }
    while (!f_.Edit1.text().empty()) {
        app_.pressKey(f_.Edit1, retourArriere);
    }
    // The wrong answer stays within 0 to 10 and always differs from the number: 7 gives 8, 10
    // wraps to 0.
    app_.type(f_.Edit1, std::to_string(juste ? nombre : (nombre + 1) % 11));
    return app_.pressKey(f_.Edit1, entree);
}

// The next number comes after five ticks of the pause clock.
void Pilote::attendreNombreSuivant() {
    for (int attente = 0; attente < 20 && f_.etat.repondu != 0 && serieEnCours(); ++attente) {
        app_.advance(100ms);
    }
}

bool Pilote::repondre(bool juste) {
    if (!rendre(juste)) {
        return false;
    }
    attendreNombreSuivant();
    return true;
}

void Pilote::finirSerie() {
    // Gives up after 200 advances of one second, even if the series still runs.
    for (int attente = 0; attente < 200 && serieEnCours(); ++attente) {
        app_.advance(1s);
    }
}

bool Pilote::serieEnCours() const {
    return f_.Timer2.enabled();
}

bool Pilote::finAffichee() const {
    return f_.Fini.visible();
}
