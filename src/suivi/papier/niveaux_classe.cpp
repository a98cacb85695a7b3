/*
 * Draws the number of pupils at each level as horizontal bars, and tells beforehand the height
 * they need. A caller asks for that height, reserves a frame, then has the chart drawn in it. Both
 * steps use the style's font size and the same row spacing, so a frame of the full height shows
 * full rows, while a lower one squeezes them. The painter's state is saved on entry and put back
 * on exit.
 */
#include "suivi/papier/niveaux_classe.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "suivi/lecture/texte.h"

namespace suivi {
namespace {

constexpr qreal interligne = 1.5;  // a row's height, in lines of text

}  // namespace

qreal hauteurNiveauxClasse(const QFont& base, QPaintDevice* appareil, std::size_t lignes,
                           const StyleCourbe& style) {
    // The drawing takes its face from the painter, so this one must be the same for the heights to
    // agree.
    QFont police = base;
    police.setPointSizeF(style.taillePolice);
    const QFontMetricsF fm(police, appareil);
    // The 2.5 lines beyond the rows hold the title, 1.5 lines, and the space around the rows. Ten
    // rows need 15 + 2.5 = 17.5 lines.
    return fm.height() * (interligne * static_cast<qreal>(lignes) + 2.5);
}

namespace {

// The chart's proportions for these rows: a unit of space, the most pupils at one level, the
// width of the levels' names and that of the counts.
struct Mesures {
    qreal unite;
    int plus;
    qreal largeurLibelle;
    qreal largeurNombre;
};

Mesures mesurer(const QFontMetricsF& fm, const std::vector<LigneNiveaux>& lignes,
                const QRectF& cadre) {
    const qreal unite = fm.height() / 4;
    // Starts at 1 because bar lengths are divided by it, even when no row has a pupil.
    int plus = 1;
    qreal largeurLibelle = 0;
    for (const LigneNiveaux& l : lignes) {
        plus = std::max(plus, l.eleves);
        largeurLibelle = std::max(largeurLibelle, fm.horizontalAdvance(l.libelle));
    }
    // Names get at most 55 % of the frame so that bars keep some room; longer ones are elided when
    // drawn. The count's width is measured on the largest number.
    return {unite, plus, std::min(largeurLibelle + 2 * unite, cadre.width() * 0.55),
            fm.horizontalAdvance(pluriel(plus, QStringLiteral("élève"))) + 2 * unite};
}

// The chart's title in bold at the top of `cadre`; where it lies.
QRectF dessinerTitre(QPainter& p, const QRectF& cadre, const QFontMetricsF& fm) {
    const QRectF titre(cadre.left(), cadre.top(), cadre.width(), fm.height() * 1.5);
    const QFont police = p.font();
    QFont gras = police;
    gras.setBold(true);
    p.setFont(gras);
    p.setPen(Qt::black);
    p.drawText(titre, Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Élèves par niveau atteint"));
    // The rows come next in the regular font, so the bold must end with the title.
    p.setFont(police);
    return titre;
}

}  // namespace

void dessinerNiveauxClasse(QPainter& p, const QRectF& cadre,
                           const std::vector<LigneNiveaux>& lignes, const StyleCourbe& style) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont police = p.font();
    police.setPointSizeF(style.taillePolice);
    p.setFont(police);
    const QFontMetricsF fm(police, p.device());
    // Handled before the row height, which divides by the number of rows. This exit needs its own
    // restore to match the save.
    if (lignes.empty()) {
        p.setPen(Qt::black);
        p.drawText(cadre, Qt::AlignCenter, QStringLiteral("Aucun élève dans ce dossier."));
        p.restore();
        return;
    }
    const auto [unite, plus, largeurLibelle, largeurNombre] = mesurer(fm, lignes, cadre);
    const qreal hauteurLigne =
        std::min(fm.height() * interligne,
                 (cadre.height() - fm.height() * 2.5) / static_cast<qreal>(lignes.size()));
    const QRectF titre = dessinerTitre(p, cadre, fm);

    const qreal gaucheBarres = cadre.left() + largeurLibelle;
    // Stays positive even when names and counts fill the frame.
    const qreal largeurBarres = std::max(unite, cadre.right() - gaucheBarres - largeurNombre);
    const QColor barre = style.couleurs ? QColor(0x1F, 0x4E, 0x9A) : QColor(0x70, 0x70, 0x70);
    const QColor fond = style.couleurs ? QColor(0xEE, 0xF2, 0xF8) : QColor(0xF0, 0xF0, 0xF0);
    qreal y = titre.bottom() + unite;
    for (std::size_t i = 0; i < lignes.size(); ++i, y += hauteurLigne) {
        const LigneNiveaux& l = lignes[i];
        if (i % 2 == 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(fond);
            p.drawRect(QRectF(cadre.left(), y, cadre.width(), hauteurLigne));
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(cadre.left(), y, largeurLibelle - 2 * unite, hauteurLigne),
                   Qt::AlignRight | Qt::AlignVCenter,
                   fm.elidedText(l.libelle, Qt::ElideRight, largeurLibelle - 2 * unite));
        // The largest count fills the width: with a maximum of 8, 2 pupils get a quarter of it.
        const qreal longueur = largeurBarres * l.eleves / plus;
        if (l.eleves > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(barre);
            p.drawRect(
                QRectF(gaucheBarres, y + hauteurLigne * 0.18, longueur, hauteurLigne * 0.64));
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(gaucheBarres + longueur + unite, y, largeurNombre, hauteurLigne),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   l.eleves > 0 ? pluriel(l.eleves, QStringLiteral("élève")) : QStringLiteral("—"));
    }
    // Drawn last to lie over the stripes and the bars' ends, down to y, now the bottom of the last
    // row.
    p.setPen(QPen(Qt::black, unite / 4));
    p.drawLine(QPointF(gaucheBarres, titre.bottom() + unite), QPointF(gaucheBarres, y));
    p.restore();
}

}  // namespace suivi
