/*
 * Turns a name typed in Edit2 into a pupil's file, and loads or plays the pupil chosen.
 */
#include <string>

#include "progression/inscription.h"
#include "toolkit/controls.h"
#include "unit1/form1.h"

// A refused name changes nothing and says nothing.
void TForm1::Button5Click() {
    const std::string nom = Edit2.text();
    if (progression::refusDuNom(nom) || fichierEleveExiste(nom)) {
        return;
    }
    if (inscrit(nom, "1", etat.dossierEleves)) {
        Toutdebut();
    }
}

void TForm1::Edit2DblClick() {
    Edit2.setText("");
    Edit2.setFocus();
}

void TForm1::ComboBox1Change() {
    chargeinfos();
}

void TForm1::BitBtn1Click() {
    // The file may have gone since it was loaded: play then does not start.
    if (fichierEleveExiste(etat.nomJoueur)) {
        jouer();
    }
}
