/*
 * Presents a shared, read-only class summary as a table, one row per pupil. afficher swaps in a
 * new summary and picks between a full reset and a plain refresh; data and headerData then answer
 * the view from it. Cells have two faces: the text shown, and under roleTri a typed key by which a
 * proxy can sort numbers and dates by value. synthese_ is set from the constructor on, so the
 * accessors dereference it without a test.
 */
#include "suivi/fenetre/modele.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <limits>

#include "progression/niveaux.h"
#include "suivi/lecture/niveau.h"

namespace suivi {
namespace {

// One below the smallest int, -2147483649, so it can't be mistaken for a real value. The cast to
// 64 bits comes before the subtraction, which would overflow in int.
constexpr qlonglong vide = static_cast<qlonglong>(std::numeric_limits<int>::min()) - 1;

// Empty cells sort before every value, whichever way the column is sorted.
QVariant cleNombre(const std::optional<int>& valeur) {
    return valeur ? static_cast<qlonglong>(*valeur) : vide;
}

// Gives the sort key of a cell from the pupil's results. The level and contents columns share a
// key; with 32 levels, a pupil who passed them all gets 33. A missing date becomes an invalid
// QDate, so that column's keys stay of one type.
QVariant cleTri(const Bilan& b, int colonne) {
    switch (colonne) {
        case colNiveau:
        case colContenu:
            // Whoever passed all 32 levels comes above the last one, whichever they replay.
            return b.tousReussis ? qlonglong{progression::niveauxDisponibles + 1}
                                 : cleNombre(b.niveau);
        case colSeries:
            return static_cast<qlonglong>(b.series.size());
        case colMinutes:
            return b.secondes;
        case colJours:
            return static_cast<qlonglong>(b.jours.size());
        case colDerniereDate:
            return b.derniereDate.value_or(QDate());
        case colDerniersPoints:
            return cleNombre(b.derniersPoints);
        case colMeilleursPoints:
            return cleNombre(b.meilleursPoints);
        case colSansReussite:
            // The count is a key only when joursSansReussite has a value; otherwise the cell sorts
            // as empty, not as zero.
            return b.joursSansReussite ? static_cast<qlonglong>(b.seriesSansReussite) : vide;
        case colJoursSansReussite:
            return cleNombre(b.joursSansReussite);
        // Adding 2^32 lifts a stuck pupil above any count that fits an int: stuck after 5 series
        // gives 4294967301, while 40 series without being stuck gives 40.
        case colBloque:
            // The stuck pupils together, the longest stuck at the end going up.
            return (b.bloque ? qlonglong{1} << 32 : 0) + b.seriesSansReussite;
        case colRemarques:
            return b.remarques;
        default:
            return {};
    }
}

const QColor rouge(0xB0, 0x20, 0x20);

}  // namespace

// Begins with the summary of an empty class, so that rowCount and afficher have something to read
// before the first real one.
ModeleClasse::ModeleClasse(QObject* parent)
    : QAbstractTableModel(parent), synthese_(synthetiser({}, {}, {}, QDate::currentDate())) {}

// Compares the files rank by rank, so a pupil added, removed or moved to another row counts as a
// change. The argument must not be null.
bool ModeleClasse::afficher(std::shared_ptr<const Synthese> synthese) {
    bool memes = synthese->eleves.size() == synthese_->eleves.size();
    for (std::size_t i = 0; memes && i < synthese->eleves.size(); ++i) {
        memes = synthese->eleves[i].fichier == synthese_->eleves[i].fichier;
    }
    if (!memes) {
        // The swap has to happen between the two reset calls: views drop their old indexes,
        // selection included, and read the new rows afterwards.
        beginResetModel();
        synthese_ = std::move(synthese);
        endResetModel();
        return true;
    }
    synthese_ = std::move(synthese);
    // With no rows the last index would be at row -1, so nothing is emitted.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, nombreColonnes - 1));
    }
    return false;
}

// The row is the model's own, not the proxy's: a sorted view must map its index first. at() throws
// on a row out of range, and a negative one becomes too large to pass.
const Eleve& ModeleClasse::eleve(int ligne) const {
    return synthese_->eleves.at(static_cast<std::size_t>(ligne));
}

// bilans runs parallel to eleves: the same rank is the same pupil.
const Bilan& ModeleClasse::bilanDe(int ligne) const {
    return synthese_->bilans.at(static_cast<std::size_t>(ligne));
}

int ModeleClasse::ligneDe(const QByteArray& fichier) const {
    for (std::size_t i = 0; i < synthese_->eleves.size(); ++i) {
        if (synthese_->eleves[i].fichier == fichier) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Rows have no children, so a valid parent gives 0, as Qt expects of a table.
int ModeleClasse::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(synthese_->eleves.size());
}

int ModeleClasse::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : nombreColonnes;
}

QVariant ModeleClasse::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Eleve& e = eleve(index.row());
    const Bilan& b = bilanDe(index.row());
    const int c = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return texteCellule(e, b, c);
        // Sorting the name column by row number restores the order of the summary, where comparing
        // the texts could give another.
        case roleTri:
            // The rows are in the game's name order already.
            return c == colEleve ? QVariant(index.row()) : cleTri(b, c);
        case Qt::TextAlignmentRole:
            return c == colEleve || c == colContenu || c == colRemarques || c == colBloque
                       ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::ToolTipRole:
            // A long name may take two lines in its narrow column: the tip gives it on one.
            if (c == colEleve) {
                return b.remarques.isEmpty() ? e.nom : e.nom + QLatin1Char('\n') + b.remarques;
            }
            // A pupil with no level yet, or one who is not stuck in the next test, falls through
            // to the remarks given at the end.
            if ((c == colContenu || c == colNiveau) && (b.niveau || b.tousReussis)) {
                QString texte = niveauAtteint(b.niveau, b.tousReussis);
                texte[0] = texte[0].toUpper();
                return texte;
            }
            if (c == colBloque && b.bloque) {
                return QStringLiteral("%1 séries sans réussite").arg(b.seriesSansReussite);
            }
            return b.remarques.isEmpty() ? QVariant() : QVariant(b.remarques);
        case Qt::ForegroundRole:
            return (c == colRemarques && !b.remarques.isEmpty()) || (c == colBloque && b.bloque)
                       ? QVariant(QBrush(rouge))
                       : QVariant();
        case Qt::FontRole:
            if (c == colBloque && b.bloque) {
                QFont gras;
                gras.setBold(true);
                return gras;
            }
            return {};
        default:
            return {};
    }
}

QVariant ModeleClasse::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return titreColonne(section);
    }
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole) {
        // An invalid QVariant tells the view to show no tip at all.
        const QString explication = explicationColonne(section);
        return explication.isEmpty() ? QVariant() : QVariant(explication);
    }
    // The first click on a column sorts it up, whatever the style's habit; a stuck pupil comes
    // first at once.
    if (orientation == Qt::Horizontal && role == Qt::InitialSortOrderRole) {
        return section == colBloque ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace suivi
