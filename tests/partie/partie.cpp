/*
 * Drives the game through the recording toolkit as a player would, and advances the toolkit's
 * clock itself instead of waiting in real time. A run goes from inscrire or choisir to jouer, then
 * repondre for each number, then finirSerie. Whether a series runs is read from Timer2, and
 * whether an answer can be handed in from etat.repondu.
 */
#include "partie.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "unit1/form1.h"

using namespace std::chrono_literals;

namespace {
constexpr char32_t retourArriere = 8;
constexpr char32_t entree = 13;
}  // namespace

Partie::Partie(const std::filesystem::path& racine, std::uint32_t graine)
    : jeu((app.setTickCount(graine), app), racine), form1(jeu.form1) {
    jeu.montrer();
}

std::filesystem::path Partie::dossierEleves() const {
    return form1.racine / "Eleves" / "BoulesKOVA1";
}

void Partie::inscrire(const std::string& nom) {
    app.doubleClick(form1.Edit2);
    app.type(form1.Edit2, nom);
    app.click(form1.Button5);
}

void Partie::choisir(const std::string& nom) {
    app.chooseOrType(form1.ComboBox1, nom);
}

bool Partie::jouer() {
    app.click(form1.BitBtn1);
    return commencer();
}

bool Partie::commencer() {
    app.click(form1.commence);
    return serieEnCours();
}

void Partie::cliquer(const std::string& piece) {
    app.click(form1.form.get<tk::Picture>(piece));
}

// From the initial position, the pieces a child clicks to show `nombre` on each abacus kind.
void Partie::construire(int nombre) {
    const auto bille = [](int j) { return "Image" + std::to_string(j); };
    // Kind 1 takes one click: 4 is Image4. Kind 2 counts down to 5, then up: 3 is Image3, 2 is
    // Image4, 8 is Image1 then Image8. The others use Quinte1 for five: 7 is Quinte1 and Image7, 2
    // is Image7 alone. Zero clicks nothing.
    switch (form1.etat.typeBoulier) {
        case 1:
            if (nombre >= 1) {
                cliquer(bille(nombre));
            }
            break;
        case 2:
            if (nombre >= 1 && nombre <= 5) {
                cliquer(bille(6 - nombre));
            } else if (nombre > 5) {
                cliquer(bille(1));
                cliquer(bille(nombre));
            }
            break;
        default:
            if (nombre >= 5) {
                cliquer("Quinte1");
                if (nombre > 5) {
                    cliquer(bille(nombre));
                }
            } else if (nombre >= 1) {
                cliquer(bille(5 + nombre));
            }
    }
    // The game's own count must agree, so a click that did not land, or beads not in their initial
    // position, stops the run here.
    if (form1.compterPoints() != nombre) {
        throw std::logic_error("the beads clicked do not show " + std::to_string(nombre));
    }
}

bool Partie::repondre(bool juste) {
    if (!serieEnCours() || form1.etat.repondu != 0) {
        return false;
    }
    const int nombre = form1.etat.nombrePropose;
    if (form1.etat.activite == "representer") {
        if (juste) {
            construire(nombre);
        }
        app.click(form1.Image11);
    } else {
        while (!form1.Edit1.text().empty()) {
            app.pressKey(form1.Edit1, retourArriere);
        }
        // The wrong number stays within 0 to 10 and always differs for a number in that range: 4
        // gives 5, 10 gives 0.
        app.type(form1.Edit1, std::to_string(juste ? nombre : (nombre + 1) % 11));
        app.pressKey(form1.Edit1, entree);
    }
    // The next number comes after five ticks of the pause clock.
    for (int attente = 0; attente < 20 && form1.etat.repondu != 0 && serieEnCours(); ++attente) {
        app.advance(100ms);
    }
    return true;
}

void Partie::finirSerie() {
    // At most 200 seconds of toolkit time, so a clock that never stops cannot hang the caller.
    for (int attente = 0; attente < 200 && serieEnCours(); ++attente) {
        app.advance(1s);
    }
}

void Partie::oublier() {
    app.clearLog();
    form1.form.get<tk::recording::Surface>("gauge").clearOperations();
}
