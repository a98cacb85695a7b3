#include <string>

#include "progression/dossier.h"
#include "progression/format.h"
#include "toolkit/controls.h"
#include "unit1/form1.h"

namespace {
constexpr char texteInscription[] = "Inscrire nouveau joueur ici.";
}  // namespace

// A refused name changes nothing and says nothing. The name is taken exactly as typed; one
// holding a control character is refused here only, so that a pupil whose file already has
// such a name still loads and plays.
void TForm1::Button5Click() {
    const std::string nom = Edit2.text();
    if (nom.empty() || nom == " " || nom == texteInscription ||
        !progression::nomFichierSimple(nom) || progression::contientControle(nom) ||
        progression::fichierDuJeu(nom) || fichierEleveExiste(nom)) {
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
    if (fichierEleveExiste(etat.nomJoueur)) {
        jouer();
    }
}
