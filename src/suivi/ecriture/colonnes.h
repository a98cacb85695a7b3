#pragma once

#include <QString>

#include "suivi/lecture/bilan.h"
#include "suivi/lecture/classe.h"

// The columns of the class table, the same on screen, on paper and in the table's CSV; who is
// stuck comes first after the level, where the table opens.
namespace suivi {

enum Colonne {
    colEleve,
    colNiveau,
    colContenu,
    colBloque,
    colSansReussite,
    colJoursSansReussite,
    colSeries,
    colMinutes,
    colJours,
    colDerniereDate,
    colDerniersPoints,
    colMeilleursPoints,
    colRemarques,
    nombreColonnes
};

// The title, broken over up to three lines so that a column of numbers stays narrow.
QString titreColonne(int colonne);
// The title on one line.
QString titreColonneEnLigne(int colonne);

// The text of a cell; empty where there is nothing to show.
QString texteCellule(const Eleve& eleve, const Bilan& bilan, int colonne);

// What a column means, for the header's tooltip.
QString explicationColonne(int colonne);

}  // namespace suivi
