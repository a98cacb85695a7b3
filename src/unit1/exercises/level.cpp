/*
 * Turns etat.niveau into the settings of a series: abacus kind, activity, number bounds and clock
 * interval. leniveau first fills etat from the level table, then calls reinitialiser, which clears
 * points and time and puts the new level in the title.
 */
#include <string>

#include "toolkit/controls.h"
#include "unit1/colours.h"
#include "unit1/exercises/activities.h"
#include "unit1/form1.h"

void TForm1::leniveau() {
    etat.niveau = niveauJoue(etat.niveau);
    const ParametresNiveau niveau = parametresNiveau(etat.niveau);
    etat.typeBoulier = niveau.typeBoulier;
    // A level with no activity of its own keeps the one already in etat.
    if (niveau.activite != nullptr) {
        etat.activite = niveau.activite;
    }
    etat.nombreMin = niveau.nombreMin;
    etat.nombreMax = niveau.nombreMax;
    Timer2.setInterval(niveau.intervalle);

    if (etat.activite == lire || etat.activite == lire2) {
        Label1.setCaption(consigneLire);
    } else if (etat.activite == representer) {
        Label1.setCaption(consigneRepresenter);
    }
    reinitialiser();
    Edit1.setEnabled(true);
    Label6.setCaption(etat.nomJoueur + ", tu es au niveau " + std::to_string(etat.niveau) + ".");
}

void TForm1::reinitialiser() {
    Form1.setCaption(" Titre. Tu es " + etat.nomJoueur + " et tu joues au niveau " +
                     std::to_string(etat.niveau) + ".");
    etat.points = 0;
    etat.temps = 0;
    gaugeProgress(0);
    lescore(0);
    Edit1.setColor(couleurReponse);
    PositionInitialeBoulier();
}
