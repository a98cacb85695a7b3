#include <string>

#include "progression/niveaux.h"
#include "toolkit/controls.h"
#include "toolkit/file_error.h"
#include "unit1/form1.h"
#include "unit1/pupils/decision.h"

using progression::seuilPassage;

void TForm1::sauveResultat() {
    if (const auto message = enregistrerSeries(Moment::EnJeu)) {
        throw tk::FileError(*message);
    }
}

// The decision stands at once, written or not: a pass raises the level the next series plays,
// and the end panel says so. A series not written waits for the next try, as it was played.
std::optional<std::string> TForm1::enregistrerSeries(Moment moment) {
    std::optional<bool> passe;
    std::optional<std::string> raison;
    if (etat.points != 0) {
        passe = etat.points >= seuilPassage;
        const SerieEnAttente serie{etat.nomJoueur,
                                   application.today(),
                                   etat.niveau,
                                   etat.nombreMin,
                                   etat.nombreMax,
                                   etat.points,
                                   *passe ? etat.niveau + 1 : etat.niveau};
        etat.niveau = serie.niveauAtteint;
        etat.points = 0;
        raison = enregistrer(serie);
    } else {
        raison = ecrireSeriesEnAttente();
    }
    if (passe) {
        afficherDecision(*passe);
    }
    if (!raison) {
        return std::nullopt;
    }
    return messageDEchec(moment, *raison);
}

void TForm1::afficherDecision(bool passe) {
    Label4.setCaption(passe ? textePassage(etat.niveau) : texteReste(etat.niveau));
    Label4.setLeft((Fini.width() - Label4.width()) / 2);
    direDecision();
}
