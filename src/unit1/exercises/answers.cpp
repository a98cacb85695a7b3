/*
 * Judges typed answers and runs the clock of a series. The brush of Shape1 carries the verdict:
 * Edit1Change sets it as the text changes, and verifier reads it when Return or BitBtn5 asks for a
 * check, then gives the point and starts Timer3. Timer2 counts the ticks and ends the series at
 * ticksParSerie.
 */
#include <string>

#include "toolkit/controls.h"
#include "unit1/colours.h"
#include "unit1/exercises/activities.h"
#include "unit1/exercises/messages.h"
#include "unit1/form1.h"

namespace {
constexpr int intervallePause = 100;  // ms between the ticks of the pause
constexpr char32_t retourArriere = 8;
constexpr char32_t retourChariot = 13;
}  // namespace

// The answers are compared as texts: "07" or "7." is not 7.
void TForm1::Edit1Change() {
    const std::string attendu = std::to_string(etat.nombrePropose);
    const std::string texte = Edit1.text();
    // An emptied box keeps the last colour, even lime; verifier refuses empty text in lire and
    // lire2 before it looks at the colour.
    if (texte == attendu) {
        Shape1.setBrushColor(tk::clLime);
    } else if (!texte.empty()) {
        Shape1.setBrushColor(clOrange);
    }
}

void TForm1::Edit1KeyPress(char32_t& key) {
    const bool chiffre = key >= U'0' && key <= U'9';
    if (!chiffre && key != retourArriere && key != retourChariot && key != U'.') {
        key = 0;
        return;
    }
    if (key == retourChariot && !Edit1.text().empty() && etat.modeApprentissage == 0) {
        verifier();
    }
}

void TForm1::verifier() {
    // After a right answer repondu is 1, which stops a second check from scoring again; a wrong
    // one leaves it at 0, so another try is possible.
    if (etat.repondu != 0 || etat.modeApprentissage != 0) {
        return;
    }
    if ((etat.activite == lire || etat.activite == lire2) && Edit1.text().empty()) {
        montrerMessage(messageRienEcrit);
        return;
    }
    if (Shape1.brushColor() == tk::clLime) {
        ++etat.points;
        lescore(etat.points);
        Edit1.setColor(couleurReponse);
        etat.compteurPause = 0;
        Timer3.setInterval(intervallePause);
        etat.repondu = 1;
        Timer3.setEnabled(true);
    } else {
        Edit1.setColor(couleurReponseFausse);
        etat.repondu = 0;
    }
}

void TForm1::BitBtn5Click() {
    verifier();
}

// The last tick stops everything before the message, so no proposal follows the series.
void TForm1::Timer2Timer() {
    ++etat.temps;
    gaugeProgress(etat.temps);
    lescore(etat.points);
    if (etat.temps == ticksParSerie) {
        Timer2.setEnabled(false);
        Timer3.setEnabled(false);
        BitBtn5.setEnabled(false);
        montrerMessage(messageFini);
        Fini.show();
        sauveResultat();
    }
}
