#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>

#include "suivi/fenetre/fenetre.h"

// The texts of column `c` of the window's table, top to bottom, as the teacher sees them.
inline QStringList colonneDuTableau(const suivi::FenetreSuivi& fenetre, int c) {
    QStringList valeurs;
    const QAbstractItemModel* modele = fenetre.tableau()->model();
    for (int r = 0; r < modele->rowCount(); ++r) {
        valeurs << modele->index(r, c).data().toString();
    }
    return valeurs;
}
