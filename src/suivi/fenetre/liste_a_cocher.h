#pragma once

#include <QStringList>
#include <cstddef>
#include <vector>

class QListWidget;

// The dialogs' lists of pupils, one box to tick each.
namespace suivi {

void remplirListeACocher(QListWidget& liste, const QStringList& noms, bool cochees);

// The rows ticked, top to bottom.
std::vector<std::size_t> rangsCoches(const QListWidget& liste);

}  // namespace suivi
