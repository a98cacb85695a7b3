#include <string>

#include "toolkit/controls.h"
#include "unit1/abacus/geometry.h"
#include "unit1/form1.h"

using namespace geometrie;

tk::Picture& TForm1::bille(int j) {
    return form.get<tk::Picture>("Image" + std::to_string(j));
}

void TForm1::placer(tk::Picture& piece, int left, const char* marqueur) {
    piece.setLeft(left);
    piece.setHint(marqueur);
}

// The block stands in for beads 1 to 5 whenever it is shown, whatever the kind says.
void TForm1::deplaceBoulesGauches(int k) {
    const int type = etat.typeBoulier;
    if (Quinte1.visible()) {
        if (k == 5) {
            placer(Quinte1, quinteActive, "5");
        } else {
            placer(Quinte1, quinteInactive, "0");
        }
    } else if (type == 1) {
        barre1.show();
        Barre2.hide();
        for (int j = k + 1; j <= 5; ++j) {
            placer(bille(j), gaucheInactive(type, j), "0");
        }
        for (int j = k; j >= 1; --j) {
            placer(bille(j), gaucheActive(type, j), "1");
        }
    } else if (type == 2) {
        Barre2.show();
        barre1.hide();
        // Bead 5 first: it is the one nearest the bar.
        for (int i = 1; i <= k; ++i) {
            placer(bille(6 - i), gaucheActive(type, 6 - i), "1");
        }
        for (int i = k + 1; i <= 5; ++i) {
            placer(bille(6 - i), gaucheInactive(type, 6 - i), "0");
        }
    }
}

// Keeping the kind-1 chain whole is the callers' duty: this half never looks at the other.
void TForm1::deplaceBoulesDroites(int k) {
    for (int i = 1; i <= k; ++i) {
        placer(bille(5 + i), droiteActive(etat.typeBoulier, 5 + i), "1");
    }
    for (int i = k + 1; i <= 5; ++i) {
        placer(bille(5 + i), droiteInactive(5 + i), "0");
    }
}

// Visibility comes first: deplaceBoulesGauches chooses between block and beads by it.
void TForm1::PositionInitialeBoulier() {
    const int type = etat.typeBoulier;
    for (int j = 1; j <= 5; ++j) {
        bille(j).setVisible(type < 3);
    }
    Quinte1.setVisible(type >= 3);

    if (type == 1) {
        barre1.show();
        Barre2.hide();
    } else {
        Barre2.show();
        barre1.hide();
    }
    LabelAffichage1.setLeft(labelAffichage(type));
    Edit1.setLeft(edit1(type));

    afficherNombreStandard(0);
    LabelAffichage1.setCaption(std::to_string(etat.nombrePropose));
}

// Hidden pieces keep stale markers; only what is shown counts.
int TForm1::compterPoints() {
    int somme = 0;
    for (int j = 1; j <= 10; ++j) {
        tk::Picture& b = bille(j);
        if (b.hint() == "1" && b.visible()) {
            somme += 1;
        }
    }
    if (Quinte1.hint() == "5" && Quinte1.visible()) {
        somme += 5;
    }
    return somme;
}
