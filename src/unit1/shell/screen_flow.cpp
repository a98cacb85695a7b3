#include <exception>

#include "toolkit/controls.h"
#include "toolkit/file_error.h"
#include "unit1/form1.h"

void TForm1::jouer() {
    Timer2.setEnabled(false);
    leniveau();
    dire(Label1.caption());
    commence.show();
    Entree.hide();
    BitBtn1.setEnabled(false);
    etat.serieEnregistree = 0;
}

void TForm1::commenceClick() {
    commence.hide();
    etat.serieEnregistree = 0;
    leniveau();
    BitBtn5.setEnabled(true);
    Timer2.setEnabled(true);
    Timer3.setEnabled(false);
    proposer();
}

void TForm1::BitBtn2Click() {
    Fini.hide();
    jouer();
}

void TForm1::BitBtn3Click() {
    Fini.hide();
    Entree.show();
}

// The series on the end panel was recorded when it ended.
void TForm1::BitBtn4Click() {
    application.terminate();
}

// However the window closes, a series in progress with points is recorded first. A failed
// recording names the pupil and the line: when the desktop session ends no one sees the box,
// and this message on standard error is all that is left of the series.
void TForm1::FormClose() {
    try {
        sauveResultat();
    } catch (const std::exception& erreur) {
        if (etat.serieEnregistree != 0) {
            throw;
        }
        throw tk::FileError("La série de " + etat.nomJoueur + " n'a pas été enregistrée : " +
                            ligneDeLaSerie() + "\r" + erreur.what());
    }
}
