#include <cstdint>
#include <random>
#include <string>

#include "toolkit/controls.h"
#include "unit1/exercises/activities.h"
#include "unit1/form1.h"

namespace {
constexpr int pauseApresBonneReponse = 5;  // Timer3 ticks
}  // namespace

// Every candidate of one draw shares the Timer1 offset; the number just proposed never comes
// twice in a row. At least one candidate is always taken.
void TForm1::tirerNombre(int plusPetit, int borneHaute) {
    std::uniform_int_distribution<int> terme(0, 11);
    do {
        const std::int64_t candidat = std::int64_t{terme(generateur)} + etat.compteurTemps;
        etat.nombrePropose = static_cast<std::int32_t>(candidat % (borneHaute + 1));
    } while (etat.nombrePropose < plusPetit || etat.nombrePropose == etat.nombrePrecedent);
    etat.nombrePrecedent = etat.nombrePropose;
}

void TForm1::proposer() {
    if (etat.activite == lire) {
        aLire(etat.nombreMin, etat.nombreMax);
    }
    if (etat.activite == lire2) {
        aLire2(etat.nombreMax);
    }
    if (etat.activite == representer) {
        aRepresenter(etat.nombreMin, etat.nombreMax);
    }
    etat.repondu = 0;
}

void TForm1::aLire(int borneBasse, int borneHaute) {
    Shape1.setBrushColor(tk::clWhite);
    Image11.hide();
    Button3.setEnabled(true);
    LabelAffichage1.hide();
    Edit1.show();
    etat.manipulable = false;
    tirerNombre(borneBasse + 1, borneHaute);
    afficherNombreStandard(etat.nombrePropose);
    Edit1.setText("");
    Edit1.show();
    attendreReponse();
}

// The answer box ready for typing, if the screen lets it take the focus.
void TForm1::attendreReponse() {
    Edit1.setEnabled(true);
    if (Edit1.canFocus()) {
        Edit1.setFocus();
    }
}

// The number as two groups: the block and the rest on the third abacus, else the smaller
// half on the left (7 shows as 3 and 4).
void TForm1::aLire2(int borneHaute) {
    LabelAffichage1.hide();
    Edit1.show();
    Shape1.setBrushColor(tk::clWhite);
    Image11.hide();
    etat.manipulable = false;
    tirerNombre(plusPetitNombreLire2(etat.typeBoulier), borneHaute);
    LabelAffichage1.setCaption(std::to_string(etat.nombrePropose));
    if (etat.typeBoulier == 3) {
        deplaceBoulesDroites(etat.nombrePropose - 5);
        deplaceBoulesGauches(5);
    } else {
        const int gauche = etat.nombrePropose / 2;
        deplaceBoulesDroites(etat.nombrePropose - gauche);
        deplaceBoulesGauches(gauche);
    }
    Edit1.setText("");
    attendreReponse();
}

void TForm1::aRepresenter(int borneBasse, int borneHaute) {
    Shape1.setBrushColor(tk::clWhite);
    Image11.show();
    Button3.setEnabled(true);
    LabelAffichage1.show();
    Edit1.hide();
    etat.manipulable = true;
    tirerNombre(borneBasse + 1, borneHaute);
    LabelAffichage1.setCaption(std::to_string(etat.nombrePropose));
    PositionInitialeBoulier();
}

void TForm1::Timer1Timer() {
    ++etat.compteurTemps;
}

void TForm1::Timer3Timer() {
    ++etat.compteurPause;
    if (etat.compteurPause == pauseApresBonneReponse) {
        Timer3.setEnabled(false);
        proposer();
    }
}
