/*
 * Turns a class list into the cells, sort keys, colours and headers that a Qt view asks for.
 * afficher stores the pupils and works out one summary per pupil with bilan; data then answers
 * each role from those two lists and recomputes nothing. Both lists are filled in the same order,
 * so a row number leads to a pupil in one and to the same pupil's summary in the other. Text and
 * sort keys come from separate functions, because a number or a date must not be sorted by its
 * written form.
 */
#include "suivi/modele.h"

#include <QBrush>
#include <QColor>
#include <limits>

namespace suivi {
namespace {

QString nombre(const std::optional<int>& valeur) {
    return valeur ? QString::number(*valeur) : QString();
}

// Empty cells sort before every value, whichever way the column is sorted.
QVariant cleNombre(const std::optional<int>& valeur) {
    // The fallback is -2147483649, one below the smallest int, so no real value can equal it. The
    // widening to qlonglong comes before the subtraction, which would overflow in int.
    return valeur ? static_cast<qlonglong>(*valeur)
                  : static_cast<qlonglong>(std::numeric_limits<int>::min()) - 1;
}

// Typed keys make a proxy compare numbers as numbers: as text, "12" would come before "9". The
// name column has no case here because data answers it with the row number.
QVariant cleTri(const Bilan& b, int colonne) {
    switch (colonne) {
        case colNiveau:
            return cleNombre(b.niveau);
        case colSeries:
            return b.series;
        case colDerniereDate:
            // A missing date becomes a null QDate, which compares as earlier than a valid one.
            return b.derniereDate.value_or(QDate());
        case colDerniersPoints:
            return cleNombre(b.derniersPoints);
        case colMeilleursPoints:
            return cleNombre(b.meilleursPoints);
        case colSemaine:
            return b.seriesSemaine;
        case colRemarques:
            return b.remarques;
        default:
            return {};
    }
}

}  // namespace

QString titreColonne(int colonne) {
    switch (colonne) {
        case colEleve:
            return QStringLiteral("Élève");
        case colNiveau:
            return QStringLiteral("Niveau atteint");
        case colSeries:
            return QStringLiteral("Séries jouées");
        case colDerniereDate:
            return QStringLiteral("Dernière série");
        case colDerniersPoints:
            return QStringLiteral("Points de la dernière");
        case colMeilleursPoints:
            return QStringLiteral("Meilleurs points");
        case colSemaine:
            return QStringLiteral("Séries sur 7 jours");
        case colRemarques:
            return QStringLiteral("Remarques");
        default:
            return {};
    }
}

QString texteCellule(const Eleve& eleve, const Bilan& b, int colonne) {
    switch (colonne) {
        case colEleve:
            return eleve.nom;
        case colNiveau:
            return nombre(b.niveau);
        case colSeries:
            return QString::number(b.series);
        case colDerniereDate:
            return b.derniereDate ? dateCourte(*b.derniereDate) : QString();
        case colDerniersPoints:
            return nombre(b.derniersPoints);
        case colMeilleursPoints:
            return nombre(b.meilleursPoints);
        case colSemaine:
            return QString::number(b.seriesSemaine);
        case colRemarques:
            return b.remarques;
        default:
            return {};
    }
}

// The change of both lists stays between beginResetModel and endResetModel, so that attached views
// drop their old indexes and read the new rows. References obtained earlier from eleve, bilanDe or
// eleves must not be used after this call.
void ModeleClasse::afficher(std::vector<Eleve> eleves, QDate aujourdhui) {
    beginResetModel();
    eleves_ = std::move(eleves);
    bilans_.clear();
    for (const Eleve& eleve : eleves_) {
        bilans_.push_back(bilan(eleve, aujourdhui));
    }
    endResetModel();
}

// Compares names exactly, from the first row on, and returns this model's row, which a sorting
// proxy may show elsewhere. Gives -1 when no pupil has the name.
int ModeleClasse::ligneDe(const QString& nom) const {
    for (std::size_t i = 0; i < eleves_.size(); ++i) {
        if (eleves_[i].nom == nom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A valid parent is a cell, and cells have no children in a table: without the 0, a view could
// take the model for a tree.
int ModeleClasse::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(eleves_.size());
}

int ModeleClasse::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : nombreColonnes;
}

QVariant ModeleClasse::data(const QModelIndex& index, int role) const {
    // Without this test, a row past the end would make at() throw in eleve or bilanDe.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Eleve& e = eleve(index.row());
    const Bilan& b = bilanDe(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return texteCellule(e, b, index.column());
        case roleTri:
            // The rows are in the game's name order already.
            return index.column() == colEleve ? QVariant(index.row()) : cleTri(b, index.column());
        case Qt::TextAlignmentRole:
            return index.column() == colEleve || index.column() == colRemarques
                       ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        // The remarks show over whichever cell of the row the mouse rests on.
        case Qt::ToolTipRole:
            return b.remarques.isEmpty() ? QVariant() : QVariant(b.remarques);
        case Qt::ForegroundRole:
            // An invalid QVariant leaves the view its own text colour.
            return index.column() == colRemarques && !b.remarques.isEmpty()
                       ? QVariant(QBrush(QColor(0xB0, 0x20, 0x20)))
                       : QVariant();
        default:
            return {};
    }
}

QVariant ModeleClasse::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return titreColonne(section);
    }
    // The first click on a column sorts it up, whatever the style's habit.
    if (orientation == Qt::Horizontal && role == Qt::InitialSortOrderRole) {
        return Qt::AscendingOrder;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace suivi
