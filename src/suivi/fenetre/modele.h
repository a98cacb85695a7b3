#pragma once

#include <QAbstractTableModel>
#include <memory>

#include "suivi/ecriture/colonnes.h"
#include "suivi/lecture/synthese.h"

namespace suivi {

// The class table, one row per pupil in name order; a proxy sorts it by roleTri.
class ModeleClasse : public QAbstractTableModel {
public:
    static constexpr int roleTri = Qt::UserRole;

    explicit ModeleClasse(QObject* parent = nullptr);

    // The same pupils as before keep their rows, so that the view keeps its place; true when
    // they are others.
    bool afficher(std::shared_ptr<const Synthese> synthese);

    const Synthese& synthese() const { return *synthese_; }
    std::shared_ptr<const Synthese> partage() const { return synthese_; }
    const Eleve& eleve(int ligne) const;
    const Bilan& bilanDe(int ligne) const;
    int ligneDe(const QByteArray& fichier) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const Synthese> synthese_;
};

}  // namespace suivi
