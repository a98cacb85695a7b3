#include "toolkit/controls.h"
#include "unit1/form1.h"
#include "unit1/voice/phrases.h"

// Only the rules' own texts are said: the numbers to read or to build are the exercise.
void TForm1::dire(const std::string& texte) {
    if (const auto nom = nomDePhrase(texte)) {
        Voix.say(*nom);
    }
}

// Said before the box opens, since the box waits for the pupil and the voice does not.
void TForm1::montrerMessage(const std::string& texte) {
    dire(texte);
    application.showMessage(texte);
}

// The decision is said where the pupil sees it: on the end panel, not when a menu command or
// the window's closing records the series out of sight.
void TForm1::direDecision() {
    if (Fini.visible()) {
        dire(Label4.caption());
    }
}

void TForm1::Label1Click() {
    dire(Label1.caption());
}
