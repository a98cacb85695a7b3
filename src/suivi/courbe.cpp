#include "suivi/courbe.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "progression/niveaux.h"
#include "suivi/niveau.h"
#include "suivi/periode.h"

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

using progression::seuilPassage;

struct Couleurs {
    QColor points, niveau, seuil, etendue;
};

Couleurs couleursDe(const StyleCourbe& style) {
    if (style.couleurs) {
        return {QColor(0x1F, 0x4E, 0x9A), QColor(0xD9, 0x6C, 0x00), QColor(0xC0, 0x1C, 0x28),
                QColor(0xC9, 0xD6, 0xEA)};
    }
    return {Qt::black, QColor(0x60, 0x60, 0x60), Qt::black, QColor(0xD8, 0xD8, 0xD8)};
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

// The series that share a slice of `pas` device pixels: the lowest, highest and mean value.
struct Tranche {
    qreal x = 0;
    int bas = 0;
    int haut = 0;
    double moyenne = 0;
};

std::vector<Tranche> tranches(const std::vector<progression::Resultat>& resultats,
                              std::int32_t progression::Resultat::*valeur, const QRectF& zone,
                              qreal pas) {
    const auto n = static_cast<qreal>(resultats.size());
    std::vector<Tranche> liste;
    long long courante = -1;
    int nombre = 0;
    double somme = 0;
    for (std::size_t i = 0; i < resultats.size(); ++i) {
        const qreal x = (static_cast<qreal>(i) + 0.5) * zone.width() / n;
        const auto k = static_cast<long long>(x / pas);
        const int v = resultats[i].*valeur;
        if (k != courante) {
            if (!liste.empty()) {
                liste.back().moyenne = somme / nombre;
            }
            liste.push_back({zone.left() + (static_cast<qreal>(k) + 0.5) * pas, v, v, 0});
            courante = k;
            nombre = 0;
            somme = 0;
        }
        liste.back().bas = std::min(liste.back().bas, v);
        liste.back().haut = std::max(liste.back().haut, v);
        ++nombre;
        somme += v;
    }
    if (!liste.empty()) {
        liste.back().moyenne = somme / nombre;
    }
    return liste;
}

// Each run of series at one level is named above its step, in full where there is room.
void nommerNiveaux(QPainter& p, const std::vector<progression::Resultat>& resultats,
                   const QRectF& zone, const Echelle& echelle, qreal unite) {
    const QFontMetricsF fm(p.font(), p.device());
    const auto n = static_cast<qreal>(resultats.size());
    const qreal largeur = zone.width() / n;
    p.setPen(Qt::black);
    std::size_t debut = 0;
    while (debut < resultats.size()) {
        std::size_t fin = debut + 1;
        while (fin < resultats.size() && resultats[fin].niveau == resultats[debut].niveau) {
            ++fin;
        }
        const std::int32_t niveau = resultats[debut].niveau;
        const qreal place = static_cast<qreal>(fin - debut) * largeur - unite;
        QString texte = sensNiveau(niveau);
        if (fm.horizontalAdvance(texte) > place) {
            texte = QString::number(niveau);
        }
        if (fm.horizontalAdvance(texte) <= place) {
            const qreal y = echelle.y(niveau, zone);
            const qreal haut = y - fm.height() - unite / 2 >= zone.top()
                                   ? y - fm.height() - unite / 2
                                   : y + unite / 2;
            p.drawText(QRectF(zone.left() + static_cast<qreal>(debut) * largeur + unite / 2, haut,
                              place, fm.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, texte);
        }
        debut = fin;
    }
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
        p.drawText(cadre, Qt::AlignCenter, style.messageVide);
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

    // Where a series is narrower than a mark, a line through each series would zig-zag so
    // densely that it fills the panel: each slice of series shows as a light band from its
    // lowest to its highest value, with a thin line through its mean.
    const bool serre = largeurSerie < 3 * unite;
    const bool ecran = p.paintEngine()->type() == QPaintEngine::Raster;
    const auto bande = [&](std::int32_t progression::Resultat::*valeur, const QRectF& zone,
                           const Echelle& echelle, const QColor& fond, QPen stylo) {
        const std::vector<Tranche> liste = tranches(resultats, valeur, zone, unite);
        QPolygonF etendue;
        QPolygonF moyenne;
        for (const Tranche& t : liste) {
            etendue << QPointF(t.x, echelle.y(t.haut, zone));
            moyenne << QPointF(t.x, echelle.y(t.moyenne, zone));
        }
        for (auto t = liste.rbegin(); t != liste.rend(); ++t) {
            etendue << QPointF(t->x, echelle.y(t->bas, zone));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(fond);
        p.drawPolygon(etendue);
        p.setBrush(Qt::NoBrush);
        stylo.setWidthF(ecran ? 1.5 : unite * 0.3);
        p.setPen(stylo);
        p.drawPolyline(moyenne);
    };
    if (serre) {
        bande(&progression::Resultat::niveau, zoneNiveau, echelleNiveau,
              style.couleurs ? QColor(0xF6, 0xD5, 0xB3) : couleurs.etendue, styloNiveau);
    } else {
        QPolygonF marches;
        for (std::size_t i = 0; i < resultats.size(); ++i) {
            const qreal y = echelleNiveau.y(resultats[i].niveau, zoneNiveau);
            marches << QPointF(x(i) - largeurSerie / 2, y) << QPointF(x(i) + largeurSerie / 2, y);
        }
        p.setPen(styloNiveau);
        p.drawPolyline(marches);
    }
    QFont petite = police;
    petite.setPointSizeF(style.taillePolice * 0.9);
    p.setFont(petite);
    nommerNiveaux(p, resultats, zoneNiveau, echelleNiveau, unite);
    p.setFont(police);

    if (serre) {
        bande(&progression::Resultat::points, zonePoints, echellePoints, couleurs.etendue,
              styloPoints);
        p.setPen(styloSeuil);
        p.drawLine(QPointF(zonePoints.left(), ySeuil), QPointF(zonePoints.right(), ySeuil));
    } else {
        p.setPen(styloPoints);
        QPolygonF ligne;
        for (std::size_t i = 0; i < resultats.size(); ++i) {
            ligne << QPointF(x(i), echellePoints.y(resultats[i].points, zonePoints));
        }
        p.drawPolyline(ligne);
        // A filled mark is a passed series, a hollow one is not: readable without colour.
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
