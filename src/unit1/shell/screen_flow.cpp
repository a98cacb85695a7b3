#include <optional>
#include <string>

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

// A series still waiting for its file is tried again before the next one starts.
void TForm1::BitBtn2Click() {
    const std::optional<std::string> echec = ecrireSeriesEnAttente();
    Fini.hide();
    jouer();
    if (echec) {
        throw tk::FileError(messageDEchec(Moment::EnJeu, *echec));
    }
}

void TForm1::BitBtn3Click() {
    const std::optional<std::string> echec = ecrireSeriesEnAttente();
    Fini.hide();
    Entree.show();
    if (echec) {
        throw tk::FileError(messageDEchec(Moment::EnJeu, *echec));
    }
}

// The series on the end panel was recorded when it ended, and nothing more is; a series that
// could not be written is tried again as closing the window would.
void TForm1::BitBtn4Click() {
    if (const auto echec = ecrireSeriesEnAttente()) {
        throw tk::FileError(messageDEchec(Moment::AvantDeQuitter, *echec));
    }
    retablirSeriesAcquises();
    application.terminate();
}

// However the program ends, the series in progress with points, then every series waiting, are
// written first. A failure names each pupil and line not written: when the desktop session
// ends no one sees the box, and this message on standard error is all that is left of them.
void TForm1::FormClose() {
    // A folder that refused the series now would make the check wait as long again.
    if (const auto message = enregistrerSeries(Moment::AvantDeQuitter)) {
        throw tk::FileError(*message);
    }
    retablirSeriesAcquises();
}

void TForm1::quitter() {
    FormClose();
    application.terminate();
}
