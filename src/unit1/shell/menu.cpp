#include <optional>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/file_error.h"
#include "unit1/exercises/activities.h"
#include "unit1/form1.h"
#include "unit1/settings.h"

namespace {
constexpr char titreAPropos[] = "PERLIMPIN : le boulier pour apprendre à lire les quantités.";
}  // namespace

// Whether the level can move is decided before the series is recorded, which may itself raise it.
// A series that cannot be written waits for the next try, and the command goes on.
void TForm1::changerNiveau(int pas, bool peutChanger) {
    if (Entree.visible()) {
        return;
    }
    std::optional<std::string> echec;
    if (peutChanger && etat.modeApprentissage == 0) {
        Edit1.setEnabled(false);
        BitBtn5.setEnabled(false);
        echec = enregistrerSeries(Moment::EnJeu);
        etat.niveau += pas;
        jouer();
    }
    Fini.hide();
    if (echec) {
        throw tk::FileError(*echec);
    }
}

void TForm1::MenuItem5Click() {
    changerNiveau(-1, etat.niveau > 1);
}

void TForm1::MenuItem7Click() {
    changerNiveau(+1, etat.niveau < niveauxDisponibles);
}

void TForm1::MenuItem6Click() {
    if (Fini.visible() || etat.modeApprentissage != 0) {
        return;
    }
    Timer2.setEnabled(false);
    Timer3.setEnabled(false);
    Edit1.setEnabled(false);
    BitBtn5.setEnabled(false);
    const std::optional<std::string> echec = enregistrerSeries(Moment::EnJeu);
    Fini.hide();
    Entree.show();
    commence.hide();
    if (echec) {
        throw tk::FileError(*echec);
    }
}

void TForm1::MenuItem4Click() {
    quitter();
}

// The item only opens its submenu.
void TForm1::MenuItem1Click() {}

void TForm1::MenuItem2Click() {
    application.showMessage(std::string(titreAPropos) + "\r" + reglages::courrielAuteur);
}

// The backdrop covers the whole screen, main window included, until "Clic !" brings it back.
void TForm1::MenuItem9Click() {
    if (Form2 != nullptr) {
        Form2->show();
        Form2->bringToFront();
    }
}

void TForm1::MenuItem10Click() {
    if (Form2 != nullptr) {
        Form2->hide();
    }
}
