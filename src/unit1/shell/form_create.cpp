/*
 * Prepares the main window at creation; draws are seeded from the tick count, so equal counts
 * repeat them.
 */
#include "toolkit/controls.h"
#include "unit1/form1.h"

void TForm1::FormCreate() {
    Toutdebut();
    generateur.seed(application.tickCount());
    etat.nomJoueur = "null";
    Label3.setCaption(
        "Nombre de niveaux disponibles : 32 \rPassage au niveau suivant : 10 points minimum.");
    PositionInitialeBoulier();
    Image11.hide();
}
