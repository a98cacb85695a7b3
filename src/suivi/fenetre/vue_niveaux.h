#pragma once

#include <QWidget>
#include <vector>

#include "suivi/papier/niveaux_classe.h"

namespace suivi {

// The class chart of levels on screen, as tall as its rows need.
class VueNiveaux : public QWidget {
public:
    explicit VueNiveaux(QWidget* parent = nullptr);

    void montrer(std::vector<LigneNiveaux> lignes);
    const std::vector<LigneNiveaux>& lignes() const { return lignes_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<LigneNiveaux> lignes_;
};

}  // namespace suivi
