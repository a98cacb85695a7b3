/*
 * Draws a pupil's history of series as a chart: points in an upper panel, levels in a lower one,
 * dates underneath. dessinerCourbe prepares the painter and sends an empty history to a framed
 * message, any other to Courbe. Courbe first derives its scales, panels and pens from the frame,
 * the font and the results, then paints layer upon layer. Series are spaced evenly by their rank,
 * not by their date. When they become too narrow for separate marks, they are grouped into slices
 * and shown as a band with a mean line.
 */
#include "suivi/papier/courbe.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "progression/niveaux.h"
#include "suivi/lecture/niveau.h"
#include "suivi/lecture/periode.h"

namespace suivi {
namespace {

// A step of 1, 2 or 5 times a power of ten that cuts `etendue` into at most `intervalles`.
int pasGraduation(int etendue, int intervalles) {
    // The candidates grow as 1, 2, 5, 10, 20, 50 and so on, and the first that suffices wins. For
    // a range of 17 in 5 intervals, 1 covers 5 and 2 covers 10, so the step is 5, which covers 25.
    for (int puissance = 1; puissance < std::numeric_limits<int>::max() / 10; puissance *= 10) {
        for (const int multiple : {1, 2, 5}) {
            if (etendue <= multiple * puissance * intervalles) {
                return multiple * puissance;
            }
        }
    }
    return std::numeric_limits<int>::max() / 10;
}

// A scale whose two ends are multiples of its step, so that graduations fall on both. Values from
// 3 to 9 in 3 intervals give a step of 2 and a scale from 2 to 10: rounding outwards can add an
// interval to the number asked for.
struct Echelle {
    int bas = 0;
    int haut = 1;
    int pas = 1;

    Echelle(int minimum, int maximum, int intervalles) {
        pas = pasGraduation(std::max(1, maximum - minimum), intervalles);
        // Integer division would round a negative minimum towards zero and leave it off the scale:
        // with a step of 5, -3 must give -5, not 0.
        bas = static_cast<int>(std::floor(static_cast<double>(minimum) / pas)) * pas;
        haut = static_cast<int>(std::ceil(static_cast<double>(maximum) / pas)) * pas;
        // A minimum and maximum equal to the same multiple would give a scale of no height, and y
        // would divide by zero.
        if (haut == bas) {
            haut = bas + pas;
        }
    }
    // Painter coordinates grow downwards, hence the subtraction from the bottom. The value is a
    // double so that a slice's mean can fall between two whole numbers.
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
    // Without colour, points and threshold are both black; the solid and dashed pens from stylosDe
    // tell them apart.
    return {Qt::black, QColor(0x60, 0x60, 0x60), Qt::black, QColor(0xD8, 0xD8, 0xD8)};
}

void dessinerLegende(QPainter& p, const QRectF& ligne, const QPen& points, const QPen& niveau,
                     const QPen& seuil) {
    const QFontMetricsF fm(p.font(), p.device());
    const qreal echantillon = fm.height() * 1.6;
    qreal x = ligne.left();
    const qreal y = ligne.center().y();
    // Each call draws a sample and its text at x, then moves x past them, so the order of the
    // calls is the order from left to right.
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
        // drawText takes the baseline here; half the ascent less half the descent lowers it so
        // that the text is centred on the sample line.
        p.drawText(QPointF(x, y + fm.ascent() / 2 - fm.descent() / 2), texte);
        x += fm.horizontalAdvance(texte) + fm.height();
    };
    entree(points, QStringLiteral("points de la série"), true);
    entree(seuil, QStringLiteral("seuil : %1 points").arg(seuilPassage), false);
    entree(niveau, QStringLiteral("niveau joué (en bas)"), false);
}

// The series that share a slice of `pas` device pixels: the lowest, highest and mean value.
struct Tranche {
    // The centre of the slice itself, not the mean position of its series.
    qreal x = 0;
    int bas = 0;
    int haut = 0;
    double moyenne = 0;
};

// Groups the series in one pass: their positions only increase, so a new slice number means that
// the previous slice is complete. With 400 series across 100 pixels and slices of 2, each series
// takes 0.25 and a slice gathers eight. The member pointer chooses between points and levels.
std::vector<Tranche> tranches(const std::vector<progression::Resultat>& resultats,
                              std::int32_t progression::Resultat::*valeur, const QRectF& zone,
                              qreal pas) {
    const auto n = static_cast<qreal>(resultats.size());
    std::vector<Tranche> liste;
    // No slice has the number -1, so the first series opens one.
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
            // A slice without a series gets no entry, so the lines drawn later run straight
            // between its neighbours.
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
    // The loop sets a mean when the next slice begins, which never happens for the last one.
    if (!liste.empty()) {
        liste.back().moyenne = somme / nombre;
    }
    return liste;
}

// A level played for months is one flat stretch: its middle points would only make a page
// heavier to write and to print.
void prolonger(QPolygonF& ligne, const QPointF& point) {
    // When the last two points already lie at the new point's height, the last one is moved
    // instead of adding a third: heights 5, 5, 5, 5 at x 0 to 3 leave just the points at 0 and 3.
    // Exact comparison suffices because equal values on one scale give equal heights.
    const auto n = ligne.size();
    if (n >= 2 && ligne[n - 1].y() == point.y() && ligne[n - 2].y() == point.y()) {
        ligne[n - 1] = point;
        return;
    }
    ligne << point;
}

// Each run of series at one level is named above its step, in full where there is room. A long
// history has thousands of short runs: each label is measured once, and not at all where even
// one digit would not fit.
void nommerNiveaux(QPainter& p, const std::vector<progression::Resultat>& resultats,
                   const QRectF& zone, const Echelle& echelle, qreal unite) {
    // Measures with the painter's current font, so the caller must set the label font first.
    const QFontMetricsF fm(p.font(), p.device());
    const auto n = static_cast<qreal>(resultats.size());
    const qreal largeur = zone.width() / n;
    const qreal chiffre = fm.horizontalAdvance(QLatin1Char('0'));
    struct Libelles {
        QString complet, court;
        qreal largeurComplet, largeurCourt;
    };
    std::map<std::int32_t, Libelles> libelles;
    p.setPen(Qt::black);
    std::size_t debut = 0;
    while (debut < resultats.size()) {
        std::size_t fin = debut + 1;
        while (fin < resultats.size() && resultats[fin].niveau == resultats[debut].niveau) {
            ++fin;
        }
        const std::int32_t niveau = resultats[debut].niveau;
        // Half a unit stays free on either side of the label. A run of 12 series, each 3 pixels
        // wide, with a unit of 4 leaves 12 * 3 - 4 = 32 pixels.
        const qreal place = static_cast<qreal>(fin - debut) * largeur - unite;
        if (place < chiffre) {
            debut = fin;
            continue;
        }
        auto trouve = libelles.find(niveau);
        if (trouve == libelles.end()) {
            Libelles l{sensNiveau(niveau), QString::number(niveau), 0, 0};
            l.largeurComplet = fm.horizontalAdvance(l.complet);
            l.largeurCourt = fm.horizontalAdvance(l.court);
            trouve = libelles.emplace(niveau, std::move(l)).first;
        }
        const Libelles& l = trouve->second;
        if (l.largeurComplet <= place || l.largeurCourt <= place) {
            const qreal y = echelle.y(niveau, zone);
            // The label goes above the step, or below it where it would stick out of the top of
            // the panel.
            const qreal haut = y - fm.height() - unite / 2 >= zone.top()
                                   ? y - fm.height() - unite / 2
                                   : y + unite / 2;
            p.drawText(QRectF(zone.left() + static_cast<qreal>(debut) * largeur + unite / 2, haut,
                              place, fm.height()),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       l.largeurComplet <= place ? l.complet : l.court);
        }
        debut = fin;
    }
}

const QColor grille(0xD0, 0xD0, 0xD0);

void dessinerVide(QPainter& p, const QRectF& cadre, const QFont& police, const QString& message) {
    const qreal unite = QFontMetricsF(police, p.device()).height() / 4;
    p.setPen(QPen(grille, unite / 4));
    p.drawRect(cadre);
    p.setPen(Qt::black);
    p.drawText(cadre, Qt::AlignCenter, message);
}

// Both scales are kept together because the left margin must suit the numbers of either one.
struct Echelles {
    Echelle points;
    Echelle niveau;
};

// Needs at least one series, since the level bounds start at the opposite extremes and wait for a
// real value. The points start from 0 and from just above the pass mark, so the threshold line
// stays in the panel even when each series falls short of it.
Echelles echellesDe(const std::vector<progression::Resultat>& resultats) {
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
    // One level is added on each side to keep the steps off the panel's edges: a pupil who stayed
    // at level 7 gets a scale from 6 to 8.
    return {Echelle(minPoints, maxPoints, 5), Echelle(minNiveau - 1, maxNiveau + 1, 3)};
}

// Two panels on one time line: the points above, the level played below, each with its
// own scale at the left, so that no line is read against the other's scale.
struct Zones {
    qreal gauche = 0;  // the scales' numbers
    QRectF legende;
    QRectF points;
    QRectF niveau;
};

Zones zonesDe(const QRectF& cadre, const QFontMetricsF& fm, qreal unite, const Echelles& e,
              bool legende) {
    Zones z;
    for (const int v : {e.points.bas, e.points.haut, e.niveau.bas, e.niveau.haut}) {
        z.gauche = std::max(z.gauche, fm.horizontalAdvance(QString::number(v)));
    }
    // graduer writes its numbers in this margin less one unit, which separates them from the
    // panel.
    z.gauche += 2 * unite;
    // Even without a legend, this rectangle of no height gives both panels their left and right
    // edges.
    z.legende = QRectF(cadre.left() + z.gauche, cadre.top(), cadre.width() - z.gauche - unite,
                       legende ? fm.height() : 0);
    const qreal haut = z.legende.bottom() + (legende ? 2 : 1) * unite;
    // Keeps room under the lower panel for what marquerDates draws: a tick of one unit, a line of
    // text, and one unit to spare.
    const qreal bas = cadre.bottom() - fm.height() - 2 * unite;
    // The levels get 28 % of the height but at least three lines of text, so that their names fit.
    // With 200 available and text 10 high, they take 56, the gap 10 and the points 134; with 80
    // available, the levels get 30 instead of 22.4.
    const qreal hauteurNiveau = std::max((bas - haut) * 0.28, 3 * fm.height());
    z.points = QRectF(QPointF(z.legende.left(), haut),
                      QPointF(z.legende.right(), bas - hauteurNiveau - fm.height()));
    z.niveau =
        QRectF(QPointF(z.legende.left(), bas - hauteurNiveau), QPointF(z.legende.right(), bas));
    return z;
}

struct Stylos {
    QPen points;
    QPen niveau;
    QPen seuil;
};

// Widths follow the unit, a quarter of the text height, so lines thicken with the font. Flat caps
// and mitred joins keep the level steps square and end them exactly at the edge of a series.
Stylos stylosDe(const Couleurs& couleurs, qreal unite) {
    return {QPen(couleurs.points, unite * 0.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin),
            QPen(couleurs.niveau, unite * 0.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin),
            QPen(couleurs.seuil, unite * 0.4, Qt::DashLine, Qt::FlatCap)};
}

// One history drawn step by step, each step on the measures taken once from the frame.
class Courbe {
public:
    // Needs a non-empty history, as the width of a series is a division by their number. With a
    // unit of 4 and a panel 600 wide, 50 series get 12 each and keep their marks, while 51 fall
    // below 12 and switch to bands.
    Courbe(QPainter& p, const QRectF& cadre, const std::vector<progression::Resultat>& resultats,
           const StyleCourbe& style, const QFont& police)
        : p_(p),
          cadre_(cadre),
          resultats_(resultats),
          style_(style),
          police_(police),
          fm_(police, p.device()),
          unite_(fm_.height() / 4),
          couleurs_(couleursDe(style)),
          echelles_(echellesDe(resultats)),
          zones_(zonesDe(cadre, fm_, unite_, echelles_, style.legende)),
          stylos_(stylosDe(couleurs_, unite_)),
          largeurSerie_(zones_.points.width() / static_cast<qreal>(resultats.size())),
          // Where a series is narrower than a mark, a line through each series would zig-zag
          // so densely that it fills the panel: each slice of series shows as a light band
          // from its lowest to its highest value, with a thin line through its mean.
          serre_(largeurSerie_ < 3 * unite_),
          ecran_(p.paintEngine()->type() == QPaintEngine::Raster) {}

    // The order is that of the layers: grids lie under the curves, and the threshold under the
    // points and their marks.
    void dessiner() const {
        graduer(echelles_.points, zones_.points);
        graduer(echelles_.niveau, zones_.niveau);
        tracerSeuil();
        tracerNiveaux();
        tracerPoints();
        marquerDates();
        if (style_.legende) {
            dessinerLegende(p_, zones_.legende, stylos_.points, stylos_.niveau, stylos_.seuil);
        }
    }

private:
    // The middle of a series' column, shared by both panels since they have the same left and
    // right edges.
    qreal x(std::size_t i) const {
        return zones_.points.left() + (static_cast<qreal>(i) + 0.5) * largeurSerie_;
    }

    void graduer(const Echelle& echelle, const QRectF& zone) const {
        // The scale's ends are multiples of the step, so the last pass lands exactly on the top
        // graduation.
        for (int v = echelle.bas; v <= echelle.haut; v += echelle.pas) {
            const qreal y = echelle.y(v, zone);
            p_.setPen(QPen(grille, unite_ / 4));
            p_.drawLine(QPointF(zone.left(), y), QPointF(zone.right(), y));
            p_.setPen(Qt::black);
            p_.drawText(
                QRectF(cadre_.left(), y - fm_.height() / 2, zones_.gauche - unite_, fm_.height()),
                Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
        }
        p_.setPen(QPen(Qt::black, unite_ / 4));
        // With a brush left over from an earlier drawing, the frame would be filled and hide the
        // grid.
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(zone);
    }

    void tracerSeuil() const {
        p_.setPen(stylos_.seuil);
        const qreal y = echelles_.points.y(seuilPassage, zones_.points);
        p_.drawLine(QPointF(zones_.points.left(), y), QPointF(zones_.points.right(), y));
    }

    // Draws one value of the history as slices, for either panel. The slice is one unit wide on
    // screen; at 1200 dots per inch on paper, two millimetres make it about 94 dots unless the
    // unit is larger. The pen is taken by value because its width is changed here.
    void bande(std::int32_t progression::Resultat::*valeur, const QRectF& zone,
               const Echelle& echelle, const QColor& fond, QPen stylo) const {
        // Paper shows as much with slices of two millimetres, and a report of a whole school
        // is written, compressed and printed all the faster.
        const qreal pas = ecran_ ? unite_ : std::max(unite_, 2 * p_.device()->logicalDpiX() / 25.4);
        const std::vector<Tranche> liste = tranches(resultats_, valeur, zone, pas);
        QPolygonF etendue;
        QPolygonF moyenne;
        for (const Tranche& t : liste) {
            prolonger(etendue, QPointF(t.x, echelle.y(t.haut, zone)));
            prolonger(moyenne, QPointF(t.x, echelle.y(t.moyenne, zone)));
        }
        // The outline ran from left to right along the highest values; coming back along the
        // lowest closes it into a band.
        for (auto t = liste.rbegin(); t != liste.rend(); ++t) {
            prolonger(etendue, QPointF(t->x, echelle.y(t->bas, zone)));
        }
        p_.setPen(Qt::NoPen);
        p_.setBrush(fond);
        p_.drawPolygon(etendue);
        p_.setBrush(Qt::NoBrush);
        stylo.setWidthF(ecran_ ? 1.5 : unite_ * 0.3);
        p_.setPen(stylo);
        p_.drawPolyline(moyenne);
    }

    void tracerNiveaux() const {
        if (serre_) {
            bande(&progression::Resultat::niveau, zones_.niveau, echelles_.niveau,
                  style_.couleurs ? QColor(0xF6, 0xD5, 0xB3) : couleurs_.etendue, stylos_.niveau);
        } else {
            // Two points per series, at the edges of its column: a run at one level becomes a flat
            // step, and a change of level a vertical line between two columns.
            QPolygonF marches;
            for (std::size_t i = 0; i < resultats_.size(); ++i) {
                const qreal y = echelles_.niveau.y(resultats_[i].niveau, zones_.niveau);
                marches << QPointF(x(i) - largeurSerie_ / 2, y)
                        << QPointF(x(i) + largeurSerie_ / 2, y);
            }
            p_.setPen(stylos_.niveau);
            p_.drawPolyline(marches);
        }
        QFont petite = police_;
        // The smaller font applies to the level names alone. It must be in place before
        // nommerNiveaux measures, and police_ must return afterwards, because the dates are placed
        // with measures taken from that font.
        petite.setPointSizeF(style_.taillePolice * 0.9);
        p_.setFont(petite);
        nommerNiveaux(p_, resultats_, zones_.niveau, echelles_.niveau, unite_);
        p_.setFont(police_);
    }

    void tracerPoints() const {
        if (serre_) {
            bande(&progression::Resultat::points, zones_.points, echelles_.points,
                  couleurs_.etendue, stylos_.points);
            // The band has just been painted over the threshold, so the line is drawn again on
            // top.
            tracerSeuil();
            return;
        }
        // The line comes before the marks, so that the white inside of a hollow mark covers it.
        p_.setPen(stylos_.points);
        QPolygonF ligne;
        for (std::size_t i = 0; i < resultats_.size(); ++i) {
            ligne << QPointF(x(i), echelles_.points.y(resultats_[i].points, zones_.points));
        }
        p_.drawPolyline(ligne);
        // A filled mark is a passed series, a hollow one is not: readable without colour.
        const qreal rayon = unite_ * 0.9;
        for (std::size_t i = 0; i < resultats_.size(); ++i) {
            p_.setBrush(resultats_[i].points >= seuilPassage ? QBrush(couleurs_.points)
                                                             : QBrush(Qt::white));
            p_.drawEllipse(QPointF(x(i), echelles_.points.y(resultats_[i].points, zones_.points)),
                           rayon, rayon);
        }
    }

    // A date under the first series of each day, as many as fit side by side.
    void marquerDates() const {
        p_.setPen(QPen(Qt::black, unite_ / 4));
        // Zeros stand in for a date's digits to reserve one width for each date, with two units
        // between neighbours.
        const qreal largeurDate = fm_.horizontalAdvance(QStringLiteral("00/00/00")) + 2 * unite_;
        const qreal bas = zones_.niveau.bottom();
        qreal libre = cadre_.left();
        for (std::size_t i = 0; i < resultats_.size(); ++i) {
            // Compares with the previous series only, so the series of one day must follow one
            // another in the history.
            if (i > 0 && resultats_[i].date == resultats_[i - 1].date) {
                continue;
            }
            // Dates near the ends are pushed back inside the frame, which must be at least one
            // date wide for clamp's bounds to be in order. The tick below still marks the true
            // place of the series.
            const qreal gaucheDate =
                std::clamp(x(i) - largeurDate / 2, cadre_.left(), cadre_.right() - largeurDate);
            // libre is where the last written date ends. With dates 50 wide, series at 100, 120
            // and 160 would start their dates at 75, 95 and 135: the first ends at 125, so the
            // second is skipped and the third is written.
            if (gaucheDate < libre) {
                continue;
            }
            p_.drawLine(QPointF(x(i), bas), QPointF(x(i), bas + unite_));
            p_.drawText(QRectF(gaucheDate, bas + unite_, largeurDate, fm_.height()),
                        Qt::AlignCenter,
                        enQDate(resultats_[i].date).toString(QStringLiteral("dd/MM/yy")));
            libre = gaucheDate + largeurDate;
        }
    }

    // The order of these members matters: they are initialised from top to bottom, and the scales,
    // zones, pens and widths each use members above them. The painter, the results and the style
    // are held by reference and must outlive the object.
    QPainter& p_;
    const QRectF cadre_;
    const std::vector<progression::Resultat>& resultats_;
    const StyleCourbe& style_;
    const QFont police_;
    const QFontMetricsF fm_;
    const qreal unite_;
    const Couleurs couleurs_;
    const Echelles echelles_;
    const Zones zones_;
    const Stylos stylos_;
    const qreal largeurSerie_;
    const bool serre_;
    // True for a raster paint engine, such as that of an image; selects the finer slices and the
    // fixed line width in bande.
    const bool ecran_;
};

}  // namespace

void dessinerCourbe(QPainter& p, const QRectF& cadre,
                    const std::vector<progression::Resultat>& resultats, const StyleCourbe& style) {
    // The steps change pen, brush and font freely; save and restore give the caller's painter back
    // as it was.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont police = p.font();
    // The size is set before any measuring, since the unit, the margins and the panels all derive
    // from this font's height.
    police.setPointSizeF(style.taillePolice);
    p.setFont(police);
    if (resultats.empty()) {
        dessinerVide(p, cadre, police, style.messageVide);
    } else {
        Courbe(p, cadre, resultats, style, police).dessiner();
    }
    p.restore();
}

// Draws the legend by itself on a line chosen by the caller. It derives the unit and the pens just
// as Courbe does, so the samples match curves drawn with the same style and font.
void dessinerLegendeCourbe(QPainter& p, const QRectF& ligne, const StyleCourbe& style) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont police = p.font();
    police.setPointSizeF(style.taillePolice);
    p.setFont(police);
    const qreal unite = QFontMetricsF(police, p.device()).height() / 4;
    const Stylos stylos = stylosDe(couleursDe(style), unite);
    dessinerLegende(p, ligne, stylos.points, stylos.niveau, stylos.seuil);
    p.restore();
}

}  // namespace suivi
