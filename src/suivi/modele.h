#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <vector>

#include "suivi/bilan.h"
#include "suivi/classe.h"

namespace suivi {

enum Colonne {
    colEleve,
    colNiveau,
    colSeries,
    colDerniereDate,
    colDerniersPoints,
    colMeilleursPoints,
    colSemaine,
    colRemarques,
    nombreColonnes
};

QString titreColonne(int colonne);

// The text of a cell, the same on screen and on paper; empty where there is nothing to show.
QString texteCellule(const Eleve& eleve, const Bilan& bilan, int colonne);

// The class table, one row per pupil in name order; a proxy sorts it by roleTri.
class ModeleClasse : public QAbstractTableModel {
public:
    static constexpr int roleTri = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void afficher(std::vector<Eleve> eleves, QDate aujourdhui);

    const std::vector<Eleve>& eleves() const { return eleves_; }
    const Eleve& eleve(int ligne) const { return eleves_.at(static_cast<std::size_t>(ligne)); }
    const Bilan& bilanDe(int ligne) const { return bilans_.at(static_cast<std::size_t>(ligne)); }
    int ligneDe(const QString& nom) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Eleve> eleves_;
    std::vector<Bilan> bilans_;
};

}  // namespace suivi
