#include <string>

#include "progression/format.h"
#include "progression/niveaux.h"
#include "toolkit/controls.h"
#include "unit1/form1.h"

using progression::seuilPassage;

// The decision takes effect only once the line is written: after a failed write the level is
// still the one played and the points are kept, so that a retry records the same series.
void TForm1::sauveResultat() {
    if (etat.points == 0) {
        return;
    }
    const bool passe = etat.points >= seuilPassage;
    const int niveauAtteint = passe ? etat.niveau + 1 : etat.niveau;
    etat.niveau = enregistrer(etat.nomJoueur, ligneDeLaSerie(), niveauAtteint);
    if (passe) {
        Label4.setCaption("Bravo !\rTu passes au niveau " + std::to_string(etat.niveau) + ".");
    } else {
        Label4.setCaption("Pas assez de points.\rTu restes au niveau " +
                          std::to_string(etat.niveau) + ".");
    }
    Label4.setLeft((Fini.width() - Label4.width()) / 2);
    direDecision();
    etat.points = 0;
}

std::string TForm1::ligneDeLaSerie() const {
    return progression::ligneResultat(application.today(), etat.niveau, etat.nombreMin,
                                      etat.nombreMax, etat.points);
}
