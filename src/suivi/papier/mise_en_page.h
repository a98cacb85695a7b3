#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>

#include "suivi/lecture/periode.h"
#include "suivi/papier/courbe.h"

class QPagedPaintDevice;
class QPainter;

// What the class report and the pupils' pages share: A4, the measures in millimetres, the
// greys, the footer.
namespace suivi {

inline const QColor grisClair(0xEE, 0xEE, 0xEE);
inline const QColor grisMoyen(0x99, 0x99, 0x99);

// The class table is wide: the class report lies in landscape, a pupil's page stands upright.
void preparerA4(QPagedPaintDevice& appareil, bool paysage);

// The PDF that `dessiner` draws, titled `titre`; empty when it drew no page.
QByteArray enPdf(const QString& titre, const std::function<int(QPagedPaintDevice&)>& dessiner);

// A chart on paper: greys only, and the empty chart says whether the period is to blame.
StyleCourbe styleImpression(qreal taillePolice, const Periode& periode);

class Page {
public:
    Page(QPagedPaintDevice& appareil, QPainter& p);

protected:
    qreal mm(qreal millimetres) const;
    QFont police(qreal points, bool gras = false) const;
    void piedDePage(const QString& titre, int page, int total);
    void piedDePage(const QString& titre);  // no page number: a page that stands alone

    QPagedPaintDevice& appareil_;
    QPainter& p_;
    QFont base_;
    QRectF page_;
    QRectF contenu_;  // the page without its footer
};

}  // namespace suivi
