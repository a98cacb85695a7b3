/*
 * Sets up A4 pages with their margins and runs a drawing function against a PDF kept in memory.
 * The base class turns millimetres into device units and fixes the area left above the footer. It
 * must be built after the page layout is set and the painter has begun, because it reads the
 * device's size once and sets the painter's font.
 */
#include "suivi/papier/mise_en_page.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace suivi {

void preparerA4(QPagedPaintDevice& appareil, bool paysage) {
    appareil.setPageSize(QPageSize(QPageSize::A4));
    appareil.setPageOrientation(paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
    appareil.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
}

QByteArray enPdf(const QString& titre, const std::function<int(QPagedPaintDevice&)>& dessiner) {
    QByteArray contenu;
    QBuffer tampon(&contenu);
    tampon.open(QIODevice::WriteOnly);
    {
        // The writer is gone before the bytes are returned, so nothing still writes to the buffer.
        QPdfWriter pdf(&tampon);
        pdf.setResolution(300);
        pdf.setTitle(titre);
        pdf.setCreator(QStringLiteral("Boulier, suivi des élèves"));
        if (dessiner(pdf) == 0) {
            return {};
        }
    }
    return contenu;
}

StyleCourbe styleImpression(qreal taillePolice, const Periode& periode) {
    return {false, taillePolice, aucuneSerie(periode)};
}

// Paper comes out the same on every computer: a face the package depends on, not the desktop's
// default, whose line height would change how many rows fill a page.
Page::Page(QPagedPaintDevice& appareil, QPainter& p)
    : appareil_(appareil),
      p_(p),
      base_(QStringLiteral("Liberation Sans")),
      page_(0, 0, appareil.width(), appareil.height()) {
    p_.setFont(base_);
    // The footer takes the lowest 6 mm of these 10, which leaves 4 mm clear.
    contenu_ = page_.adjusted(0, 0, 0, -mm(10));
}

// At 300 dots an inch, 10 mm gives 10 × 300 / 25.4, about 118 units.
qreal Page::mm(qreal millimetres) const {
    return millimetres * appareil_.logicalDpiY() / 25.4;
}

QFont Page::police(qreal points, bool gras) const {
    QFont f = base_;
    f.setPointSizeF(points);
    f.setBold(gras);
    return f;
}

void Page::piedDePage(const QString& titre, int page, int total) {
    piedDePage(QStringLiteral("%1 — page %2 sur %3").arg(titre).arg(page).arg(total));
}

void Page::piedDePage(const QString& titre) {
    p_.setPen(Qt::black);
    p_.setFont(police(8));
    p_.drawText(QRectF(0, page_.bottom() - mm(6), page_.width(), mm(6)),
                Qt::AlignCenter | Qt::AlignBottom, titre);
}

}  // namespace suivi
