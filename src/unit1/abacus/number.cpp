#include <string>

#include "toolkit/controls.h"
#include "unit1/form1.h"

// Kind 1 shows n as one run of beads against the end disc; kinds 2 and 3 show a full left
// half (or the block) for five and the rest against the middle bar.
void TForm1::afficherNombreStandard(int n) {
    LabelAffichage1.setCaption(std::to_string(n));
    if (etat.typeBoulier == 1) {
        deplaceBoulesGauches(n <= 5 ? n : 5);
        deplaceBoulesDroites(n > 5 ? n - 5 : 0);
    } else {
        deplaceBoulesGauches(n >= 5 ? 5 : 0);
        deplaceBoulesDroites(n == 10 ? 5 : n % 5);
    }
}
