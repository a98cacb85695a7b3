#include <string>

#include "progression/format.h"
#include "progression/niveaux.h"
#include "toolkit/controls.h"
#include "unit1/form1.h"

using progression::seuilPassage;

void TForm1::sauveResultat() {
    if (etat.points == 0) {
        return;
    }
    if (etat.points >= seuilPassage) {
        const int niveauJoue = etat.niveau;
        ++etat.niveau;
        enregistrer(etat.nomJoueur,
                    progression::ligneResultat(application.today(), niveauJoue, etat.nombreMin,
                                               etat.nombreMax, etat.points));
        Label4.setCaption("Bravo !\rTu passes au niveau " + std::to_string(etat.niveau) + ".");
    } else {
        enregistrer(etat.nomJoueur,
                    progression::ligneResultat(application.today(), etat.niveau, etat.nombreMin,
                                               etat.nombreMax, etat.points));
        Label4.setCaption("Pas assez de points.\rTu restes au niveau " +
                          std::to_string(etat.niveau) + ".");
    }
    Label4.setLeft((Fini.width() - Label4.width()) / 2);
    etat.points = 0;
}
