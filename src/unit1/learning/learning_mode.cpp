/*
 * Runs practice outside the levels, between an entry handler that sets modeApprentissage and an
 * exit handler that clears it. Inside, some buttons change the abacus and drop the number
 * proposed, while others draw a new number at once, then show and speak the instruction. These
 * call the activity methods directly, not through proposer, so etat.activite keeps its value.
 */
#include "toolkit/controls.h"
#include "unit1/exercises/activities.h"
#include "unit1/form1.h"

namespace {
// The markers stand a little left of the button they frame.
constexpr int decalageMarqueType = 3;
constexpr int decalageMarqueActivite = 2;
constexpr int bornesApprentissage = 10;
}  // namespace

// No number is proposed on entry: the pupil chooses an activity first.
void TForm1::BitBtn6Click() {
    Panel3.show();
    commence.hide();
    Entree.hide();
    Edit1.setText("");
    Shape1.setBrushColor(tk::clWhite);
    BitBtn5.hide();
    etat.modeApprentissage = 1;
    Label6.setCaption("Mode apprentissage");
    etat.typeBoulier = etat.typeBoulierApprentissage;
    PositionInitialeBoulier();
}

void TForm1::Button10Click() {
    Entree.show();
    Panel3.hide();
    // leniveau overwrites typeBoulier with the level's kind, so the pupil's choice is kept apart
    // for the next entry.
    etat.typeBoulierApprentissage = etat.typeBoulier;
    PositionInitialeBoulier();
    Edit1.setText("");
    etat.modeApprentissage = 0;
    etat.nombrePropose = 0;
    LabelAffichage1.setCaption("0");
    Shape1.setBrushColor(tk::clWhite);
    BitBtn5.show();
    Voix.stop();
}

// The first abacus has no two groups to read, so it and "Lire 2" exclude each other.
void TForm1::choisirType(tk::Button& bouton, int type) {
    Edit1.setText("");
    Shape1.setBrushColor(tk::clWhite);
    etat.typeBoulier = type;
    Button9.setEnabled(type != 1);
    etat.nombrePropose = 0;
    PositionInitialeBoulier();
    Shape4.setLeft(bouton.left() - decalageMarqueType);
}

void TForm1::Button3Click() {
    choisirType(Button3, 1);
}

void TForm1::Button4Click() {
    choisirType(Button4, 2);
}

void TForm1::Button6Click() {
    choisirType(Button6, 3);
}

void TForm1::choisirActivite(tk::Button& bouton) {
    Shape5.setLeft(bouton.left() - decalageMarqueActivite);
}

void TForm1::Button7Click() {
    choisirActivite(Button7);
    // aLire draws from borneBasse + 1, so 0 and 10 give numbers from 1 to 10.
    aLire(0, bornesApprentissage);
    Label1.setCaption(consigneLire);
    dire(Label1.caption());
}

void TForm1::Button8Click() {
    choisirActivite(Button8);
    aRepresenter(0, bornesApprentissage);
    Label1.setCaption(consigneRepresenter);
    dire(Label1.caption());
}

void TForm1::Button9Click() {
    // The other half of the exclusion: the first abacus stays out of reach until aLire or
    // aRepresenter enables Button3 again.
    Button3.setEnabled(false);
    choisirActivite(Button9);
    aLire2(bornesApprentissage);
    Label1.setCaption(consigneLire);
    dire(Label1.caption());
}
