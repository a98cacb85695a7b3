#include <chrono>

#include "toolkit/controls.h"
#include "unit1/form1.h"

void TForm1::FormCreate() {
    Toutdebut();
    const auto millisecondes = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    generateur.seed(static_cast<std::mt19937::result_type>(millisecondes.count()));
    etat.nomJoueur = "null";
    Label3.setCaption(
        "Nombre de niveaux disponibles : 32 \rPassage au niveau suivant : 10 points minimum.");
    PositionInitialeBoulier();
    Image11.hide();
}
