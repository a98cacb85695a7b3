/*
 * Fills a list widget with one checkable row per name and reads back the ticked rows as ranks,
 * which match the names given as long as the list was empty before filling.
 */
#include "suivi/fenetre/liste_a_cocher.h"

#include <QListWidget>

namespace suivi {

void remplirListeACocher(QListWidget& liste, const QStringList& noms, bool cochees) {
    for (const QString& nom : noms) {
        // Passing the list as parent appends the row and gives the list its ownership.
        auto* element = new QListWidgetItem(nom, &liste);
        element->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        element->setCheckState(cochees ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<std::size_t> rangsCoches(const QListWidget& liste) {
    std::vector<std::size_t> rangs;
    for (int i = 0; i < liste.count(); ++i) {
        if (liste.item(i)->checkState() == Qt::Checked) {
            rangs.push_back(static_cast<std::size_t>(i));
        }
    }
    return rangs;
}

}  // namespace suivi
