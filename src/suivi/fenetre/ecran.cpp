#include "suivi/fenetre/ecran.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QWidget>
#include <algorithm>

#include "suivi/ecriture/colonnes.h"

namespace suivi {
namespace {

// Wider than the class table needs with every column in full: more would only spread it.
constexpr QSize tailleVoulue(1500, 950);
// Room for a window manager's title bar and borders before the window shows and tells its own.
constexpr QSize cadreEstime(16, 64);
// A longer name takes more lines rather than the room of the other columns.
constexpr int caracteresDuNom = 26;

}  // namespace

void placerSurLEcran(QWidget& fenetre, QSplitter& separation) {
    const QRect ecran = fenetre.screen()->availableGeometry();
    const QSize taille(std::min(tailleVoulue.width(), ecran.width() - cadreEstime.width()),
                       std::min(tailleVoulue.height(), ecran.height() - cadreEstime.height()));
    fenetre.resize(taille);
    fenetre.move(ecran.center() - QPoint(taille.width() / 2, taille.height() / 2));
    separation.setSizes({taille.height() / 2, taille.height() / 2});
    // A laptop's screen is smaller than the view would like: it is used whole.
    if (taille != tailleVoulue) {
        fenetre.setWindowState(fenetre.windowState() | Qt::WindowMaximized);
    }
}

void ramenerSurLEcran(QWidget& fenetre) {
    const QRect ecran = fenetre.screen()->availableGeometry();
    const QRect cadre = fenetre.frameGeometry();
    if (ecran.contains(cadre) || fenetre.isMaximized()) {
        return;
    }
    const QSize bords = cadre.size() - fenetre.size();
    fenetre.resize(std::min(fenetre.width(), ecran.width() - bords.width()),
                   std::min(fenetre.height(), ecran.height() - bords.height()));
    // A window held larger than the screen by its minimum size keeps its top left corner on it.
    const QSize tout = fenetre.size() + bords;
    fenetre.move(std::clamp(cadre.left(), ecran.left(),
                            std::max(ecran.left(), ecran.right() + 1 - tout.width())),
                 std::clamp(cadre.top(), ecran.top(),
                            std::max(ecran.top(), ecran.bottom() + 1 - tout.height())));
}

void preparerColonnes(QTableView& tableau) {
    tableau.setWordWrap(true);
    tableau.setTextElideMode(Qt::ElideNone);
    tableau.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tableau.horizontalHeader()->setStretchLastSection(true);
    tableau.horizontalHeader()->setMinimumSectionSize(24);
    // The remarks' room changes with the window, which a window manager may maximize only once
    // it is shown: their rows take the height their lines then need.
    QObject::connect(tableau.horizontalHeader(), &QHeaderView::sectionResized, &tableau,
                     [&tableau](int colonne) {
                         if (colonne == colRemarques) {
                             tableau.resizeRowsToContents();
                         }
                     });
}

// The header's own measure adds a whole header's height for the sort arrow, which a title of
// three lines makes far wider than its text. The style gives the arrow half the header's
// height and margins on either side: each title is measured here, with that much beside it,
// so that the column sorted reads in full too.
void ajusterColonnes(QTableView& tableau) {
    QHeaderView* entete = tableau.horizontalHeader();
    const QFontMetrics fm(entete->font());
    const int marge = entete->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, entete);
    const int fleche = entete->sizeHint().height() / 2;
    // The view's own measure of the cells, public as an item view's.
    const QAbstractItemView& vue = tableau;
    for (int c = 0; c < nombreColonnes - 1; ++c) {
        int titre = 0;
        for (const QString& ligne : titreColonne(c).split(QLatin1Char('\n'))) {
            titre = std::max(titre, fm.horizontalAdvance(ligne));
        }
        int cellules = vue.sizeHintForColumn(c);
        if (c == colEleve) {
            cellules = std::min(cellules,
                                QFontMetrics(tableau.font()).averageCharWidth() * caracteresDuNom);
        }
        entete->resizeSection(c, std::max(titre + 4 * marge + fleche + 2, cellules));
    }
}

}  // namespace suivi
