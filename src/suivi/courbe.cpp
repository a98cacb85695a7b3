#include "suivi/courbe.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "suivi/bilan.h"

namespace suivi {
namespace {

// A step of 1, 2 or 5 times a power of ten that cuts `etendue` into at most `intervalles`.
int pasGraduation(int etendue, int intervalles) {
    for (int puissance = 1; puissance < std::numeric_limits<int>::max() / 10; puissance *= 10) {
        for (const int multiple : {1, 2, 5}) {
            if (etendue <= multiple * puissance * intervalles) {
                return multiple * puissance;
            }
        }
    }
    return std::numeric_limits<int>::max() / 10;
}

struct Echelle {
    int bas = 0;
    int haut = 1;
    int pas = 1;

    Echelle(int minimum, int maximum, int intervalles) {
        pas = pasGraduation(std::max(1, maximum - minimum), intervalles);
        bas = static_cast<int>(std::floor(static_cast<double>(minimum) / pas)) * pas;
        haut = static_cast<int>(std::ceil(static_cast<double>(maximum) / pas)) * pas;
        if (haut == bas) {
            haut = bas + pas;
        }
    }
    qreal y(double valeur, const QRectF& zone) const {
        return zone.bottom() - (valeur - bas) / (haut - bas) * zone.height();
    }
};

struct Couleurs {
    QColor points, niveau, seuil;
};

Couleurs couleursDe(const StyleCourbe& style) {
    if (style.couleurs) {
        return {QColor(0x1F, 0x4E, 0x9A), QColor(0xD9, 0x6C, 0x00), QColor(0xC0, 0x1C, 0x28)};
    }
    return {Qt::black, QColor(0x60, 0x60, 0x60), Qt::black};
}

void dessinerLegende(QPainter& p, const QRectF& ligne, const QPen& points, const QPen& niveau,
                     const QPen& seuil) {
    const QFontMetricsF fm(p.font(), p.device());
    const qreal echantillon = fm.height() * 1.6;
    qreal x = ligne.left();
    const qreal y = ligne.center().y();
    const auto entree = [&](const QPen& stylo, const QString& texte, bool marque) {
        p.setPen(stylo);
        p.drawLine(QPointF(x, y), QPointF(x + echantillon, y));
        if (marque) {
            p.setBrush(stylo.color());
            const qreal r = fm.height() / 6;
            p.drawEllipse(QPointF(x + echantillon / 2, y), r, r);
        }
        x += echantillon + fm.height() / 4;
        p.setPen(Qt::black);
        p.drawText(QPointF(x, y + fm.ascent() / 2 - fm.descent() / 2), texte);
        x += fm.horizontalAdvance(texte) + fm.height();
    };
    entree(points, QStringLiteral("points de la série"), true);
    entree(seuil, QStringLiteral("seuil : %1 points").arg(seuilPassage), false);
    entree(niveau, QStringLiteral("niveau joué (en bas)"), false);
}

// The line through one value of every series; where several series share a slice of `pas`
// device pixels, their lowest and highest values only, in the order played, which draws the
// same.
QPolygonF trace(const std::vector<progression::Resultat>& resultats,
                std::int32_t progression::Resultat::*valeur, const QRectF& zone,
                const Echelle& echelle, qreal pas) {
    const auto n = static_cast<qreal>(resultats.size());
    QPolygonF ligne;
    std::size_t i = 0;
    while (i < resultats.size()) {
        const qreal x = zone.left() + (static_cast<qreal>(i) + 0.5) * zone.width() / n;
        const auto tranche = static_cast<long long>((x - zone.left()) / pas);
        std::size_t bas = i;
        std::size_t haut = i;
        std::size_t j = i + 1;
        for (; j < resultats.size(); ++j) {
            const qreal xj = zone.left() + (static_cast<qreal>(j) + 0.5) * zone.width() / n;
            if (static_cast<long long>((xj - zone.left()) / pas) != tranche) {
                break;
            }
            bas = resultats[j].*valeur < resultats[bas].*valeur ? j : bas;
            haut = resultats[j].*valeur > resultats[haut].*valeur ? j : haut;
        }
        if (j == i + 1) {
            ligne << QPointF(x, echelle.y(resultats[i].*valeur, zone));
        } else {
            const qreal milieu = zone.left() + (static_cast<qreal>(tranche) + 0.5) * pas;
            for (const std::size_t k : {std::min(bas, haut), std::max(bas, haut)}) {
                ligne << QPointF(milieu, echelle.y(resultats[k].*valeur, zone));
            }
        }
        i = j;
    }
    return ligne;
}

}  // namespace

void dessinerCourbe(QPainter& p, const QRectF& cadre,
                    const std::vector<progression::Resultat>& resultats, const StyleCourbe& style) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont police = p.font();
    police.setPointSizeF(style.taillePolice);
    p.setFont(police);
    const QFontMetricsF fm(police, p.device());
    const qreal unite = fm.height() / 4;
    const Couleurs couleurs = couleursDe(style);
    const QColor grille(0xD0, 0xD0, 0xD0);

    if (resultats.empty()) {
        p.setPen(QPen(grille, unite / 4));
        p.drawRect(cadre);
        p.setPen(Qt::black);
        p.drawText(cadre, Qt::AlignCenter, QStringLiteral("Aucune série enregistrée"));
        p.restore();
        return;
    }

    int maxPoints = seuilPassage + 2;
    int minPoints = 0;
    int maxNiveau = std::numeric_limits<int>::min();
    int minNiveau = std::numeric_limits<int>::max();
    for (const progression::Resultat& r : resultats) {
        maxPoints = std::max(maxPoints, r.points);
        minPoints = std::min(minPoints, r.points);
        maxNiveau = std::max(maxNiveau, r.niveau);
        minNiveau = std::min(minNiveau, r.niveau);
    }
    const Echelle echellePoints(minPoints, maxPoints, 5);
    const Echelle echelleNiveau(minNiveau - 1, maxNiveau + 1, 3);

    // Two panels on one time line: the points above, the level played below, each with its
    // own scale at the left, so that no line is read against the other's scale.
    qreal gauche = 0;
    for (const int v :
         {echellePoints.bas, echellePoints.haut, echelleNiveau.bas, echelleNiveau.haut}) {
        gauche = std::max(gauche, fm.horizontalAdvance(QString::number(v)));
    }
    gauche += 2 * unite;
    const QRectF legende(cadre.left() + gauche, cadre.top(), cadre.width() - gauche - unite,
                         fm.height());
    const qreal haut = legende.bottom() + 2 * unite;
    const qreal bas = cadre.bottom() - fm.height() - 2 * unite;
    const qreal hauteurNiveau = std::max((bas - haut) * 0.28, 3 * fm.height());
    const QRectF zonePoints(QPointF(legende.left(), haut),
                            QPointF(legende.right(), bas - hauteurNiveau - fm.height()));
    const QRectF zoneNiveau(QPointF(legende.left(), bas - hauteurNiveau),
                            QPointF(legende.right(), bas));

    const QPen styloPoints(couleurs.points, unite * 0.4, Qt::SolidLine, Qt::RoundCap,
                           Qt::RoundJoin);
    const QPen styloNiveau(couleurs.niveau, unite * 0.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    const QPen styloSeuil(couleurs.seuil, unite * 0.4, Qt::DashLine, Qt::FlatCap);

    const auto graduer = [&](const Echelle& echelle, const QRectF& zone) {
        for (int v = echelle.bas; v <= echelle.haut; v += echelle.pas) {
            const qreal y = echelle.y(v, zone);
            p.setPen(QPen(grille, unite / 4));
            p.drawLine(QPointF(zone.left(), y), QPointF(zone.right(), y));
            p.setPen(Qt::black);
            p.drawText(QRectF(cadre.left(), y - fm.height() / 2, gauche - unite, fm.height()),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
        }
        p.setPen(QPen(Qt::black, unite / 4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(zone);
    };
    graduer(echellePoints, zonePoints);
    graduer(echelleNiveau, zoneNiveau);

    const auto n = static_cast<qreal>(resultats.size());
    const qreal largeurSerie = zonePoints.width() / n;
    const auto x = [&](std::size_t i) {
        return zonePoints.left() + (static_cast<qreal>(i) + 0.5) * largeurSerie;
    };

    p.setPen(styloSeuil);
    const qreal ySeuil = echellePoints.y(seuilPassage, zonePoints);
    p.drawLine(QPointF(zonePoints.left(), ySeuil), QPointF(zonePoints.right(), ySeuil));

    // Where a series is narrower than a mark, the lines are traced through the slices' lowest
    // and highest values, and on screen one pixel wide: a wider antialiased stroke of a long
    // zig-zag takes the raster engine the best part of a second.
    const bool serre = largeurSerie < 3 * unite;
    const bool ecran = p.paintEngine()->type() == QPaintEngine::Raster;
    QPen styloMarches = styloNiveau;
    QPen styloLigne = styloPoints;
    if (serre && ecran) {
        styloMarches.setWidthF(1.0);
        styloLigne.setWidthF(1.0);
    }
    QPolygonF marches;
    if (serre) {
        const QPolygonF niveaux =
            trace(resultats, &progression::Resultat::niveau, zoneNiveau, echelleNiveau, unite / 2);
        marches << QPointF(zoneNiveau.left(), niveaux.front().y());
        for (qsizetype k = 1; k < niveaux.size(); ++k) {
            marches << QPointF(niveaux[k].x(), niveaux[k - 1].y()) << niveaux[k];
        }
    } else {
        for (std::size_t i = 0; i < resultats.size(); ++i) {
            const qreal y = echelleNiveau.y(resultats[i].niveau, zoneNiveau);
            marches << QPointF(x(i) - largeurSerie / 2, y) << QPointF(x(i) + largeurSerie / 2, y);
        }
    }
    marches << QPointF(zoneNiveau.right(), marches.back().y());
    p.setPen(styloMarches);
    p.drawPolyline(marches);

    p.setPen(styloLigne);
    p.drawPolyline(
        trace(resultats, &progression::Resultat::points, zonePoints, echellePoints, unite / 2));
    p.setPen(styloPoints);
    // A filled mark is a passed series, a hollow one is not: readable without colour.
    if (!serre) {
        const qreal rayon = unite * 0.9;
        for (std::size_t i = 0; i < resultats.size(); ++i) {
            p.setBrush(resultats[i].points >= seuilPassage ? QBrush(couleurs.points)
                                                           : QBrush(Qt::white));
            p.drawEllipse(QPointF(x(i), echellePoints.y(resultats[i].points, zonePoints)), rayon,
                          rayon);
        }
    }

    // A date under the first series of each day, as many as fit side by side.
    p.setPen(QPen(Qt::black, unite / 4));
    const qreal largeurDate = fm.horizontalAdvance(QStringLiteral("00/00/00")) + 2 * unite;
    qreal libre = cadre.left();
    for (std::size_t i = 0; i < resultats.size(); ++i) {
        if (i > 0 && resultats[i].date == resultats[i - 1].date) {
            continue;
        }
        const qreal gaucheDate =
            std::clamp(x(i) - largeurDate / 2, cadre.left(), cadre.right() - largeurDate);
        if (gaucheDate < libre) {
            continue;
        }
        p.drawLine(QPointF(x(i), zoneNiveau.bottom()), QPointF(x(i), zoneNiveau.bottom() + unite));
        p.drawText(QRectF(gaucheDate, zoneNiveau.bottom() + unite, largeurDate, fm.height()),
                   Qt::AlignCenter,
                   enQDate(resultats[i].date).toString(QStringLiteral("dd/MM/yy")));
        libre = gaucheDate + largeurDate;
    }

    dessinerLegende(p, legende, styloPoints, styloNiveau, styloSeuil);
    p.restore();
}

}  // namespace suivi
