/*
 * Draws the class report on a paged device and can save it as a PDF. dessinerRapport fixes the
 * page layout, opens the painter and hands both to a Mise, which measures the page and works out
 * each pupil's Bilan before anything is drawn. The pages then come in one pass: the table, over as
 * many pages as it takes, then the charts. Each footer gives the total, so pages() works it out
 * beforehand, and its arithmetic must follow the page breaks made in dessiner().
 */
#include "suivi/rapport.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <array>
#include <cmath>

#include "suivi/bilan.h"
#include "suivi/courbe.h"
#include "suivi/modele.h"

namespace suivi {
namespace {

// The grid of a chart page. pages(), dessiner() and courbes() all take it from here, so a change
// keeps the page count and the drawing in step.
constexpr int courbesParLigne = 2;
constexpr int lignesDeCourbes = 4;
constexpr int courbesParPage = courbesParLigne * lignesDeCourbes;
// Shares of the page width, in column order. They add up to 1, which brings the last column to the
// right edge of the frame. A new column needs its share here: a missing one would compile as a
// width of 0.
constexpr std::array<qreal, nombreColonnes> largeurs{0.18, 0.08, 0.08, 0.11,
                                                     0.11, 0.10, 0.10, 0.24};
const QColor grisClair(0xEE, 0xEE, 0xEE);
const QColor grisMoyen(0x99, 0x99, 0x99);

QFont police(const QFont& base, qreal points, bool gras = false) {
    QFont f = base;
    f.setPointSizeF(points);
    f.setBold(gras);
    return f;
}

// Keeps references to the device, the painter and the report, so all three must outlive it. The
// painter must already be active on the device, since its font is the base of every font used
// here.
class Mise {
public:
    Mise(QPagedPaintDevice& appareil, QPainter& p, const Rapport& rapport)
        : appareil_(appareil), p_(p), rapport_(rapport), base_(p.font()) {
        page_ = QRectF(0, 0, appareil.width(), appareil.height());
        // The bottom 10 mm are kept from the table and the charts: the footer takes the lowest 6
        // and the rest is a gap.
        contenu_ = page_.adjusted(0, 0, 0, -mm(10));
        // Filled in the order of the pupils: bilans_[i] belongs to eleves[i] everywhere below.
        for (const Eleve& eleve : rapport.eleves) {
            bilans_.push_back(bilan(eleve, rapport.date));
        }
        // Measured against the device, because a size in points gives a different height at each
        // resolution. The header is twice as high as a row, to leave room for titles that wrap.
        const QFontMetricsF tableau(police(base_, 8.5), &appareil_);
        hauteurLigne_ = tableau.height() * 1.6;
        hauteurEntete_ = tableau.height() * 3.2;
        // The heading of the first page ends at 19 mm, so the table starts 5 mm below it.
        hautTableau_ = mm(24);
    }

    // Both divisions round up. If the first page held 25 rows and the next ones 30, 60 pupils
    // would take 1 + (35 + 29) / 30 = 3 table pages and (60 + 7) / 8 = 8 chart pages, 11 in all.
    // With no pupil the result is 1, the page that says so.
    int pages() const {
        const int eleves = static_cast<int>(rapport_.eleves.size());
        const int premiere = lignesPossibles(hautTableau_);
        const int suivantes = lignesPossibles(contenu_.top());
        int pagesTableau = 1;
        if (eleves > premiere) {
            pagesTableau += (eleves - premiere + suivantes - 1) / suivantes;
        }
        return pagesTableau + (eleves + courbesParPage - 1) / courbesParPage;
    }

    void dessiner() {
        const int total = pages();
        int page = 1;
        enTete();
        qreal haut = hautTableau_;
        std::size_t suivant = 0;
        // Runs at least once, so that an empty class still gets its heading, its message and a
        // footer.
        do {
            const auto lignes = static_cast<std::size_t>(lignesPossibles(haut));
            const std::size_t fin = std::min(rapport_.eleves.size(), suivant + lignes);
            tableau(haut, suivant, fin);
            suivant = fin;
            piedDePage(page, total);
            // Later pages have no heading: their table starts at the top, as pages() assumes for
            // them.
            haut = contenu_.top();
            // A new page is opened only when rows remain. The chart loop opens its own, so doing
            // it here after the last row would leave a blank page.
            if (suivant < rapport_.eleves.size()) {
                appareil_.newPage();
                ++page;
            }
        } while (suivant < rapport_.eleves.size());
        for (std::size_t i = 0; i < rapport_.eleves.size(); i += courbesParPage) {
            appareil_.newPage();
            ++page;
            courbes(i, std::min(rapport_.eleves.size(), i + courbesParPage));
            piedDePage(page, total);
        }
    }

private:
    // Millimetres to device units: 10 mm at 300 dpi is about 118. The vertical resolution serves
    // for widths too, so both are taken to be equal.
    qreal mm(qreal millimetres) const { return millimetres * appareil_.logicalDpiY() / 25.4; }

    // Whole rows that fit between haut and the footer's reserve, the header taken off. The minimum
    // of 1 keeps the loop in dessiner() advancing and the division in pages() away from zero.
    int lignesPossibles(qreal haut) const {
        return std::max(
            1, static_cast<int>((contenu_.bottom() - haut - hauteurEntete_) / hauteurLigne_));
    }

    void enTete() {
        p_.setPen(Qt::black);
        p_.setFont(police(base_, 16, true));
        p_.drawText(QRectF(0, 0, page_.width(), mm(9)), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Suivi des élèves"));
        p_.setFont(police(base_, 9));
        const int eleves = static_cast<int>(rapport_.eleves.size());
        const QString classe = QStringLiteral("Classe « %1 » : %2 élève%3, le %4")
                                   .arg(QFileInfo(rapport_.dossier).fileName())
                                   .arg(eleves)
                                   .arg(eleves > 1 ? QStringLiteral("s") : QString())
                                   .arg(dateCourte(rapport_.date));
        p_.drawText(QRectF(0, mm(10), page_.width(), mm(5)), Qt::AlignLeft | Qt::AlignVCenter,
                    classe);
        p_.setFont(police(base_, 7.5));
        const QFontMetricsF fm(p_.font(), &appareil_);
        // Shortened in the middle, so that a long path keeps its beginning and its final folder.
        p_.drawText(QRectF(0, mm(15), page_.width(), mm(4)), Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(QStringLiteral("Dossier : %1").arg(rapport_.dossier),
                                  Qt::ElideMiddle, page_.width()));
    }

    // Draws the header and the rows from debut up to, but not including, fin. Backgrounds go
    // first, then texts, then lines, so that no grey band covers a line.
    void tableau(qreal haut, std::size_t debut, std::size_t fin) {
        if (rapport_.eleves.empty()) {
            p_.setFont(police(base_, 10));
            p_.drawText(QRectF(0, haut, page_.width(), mm(10)), Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("Aucun élève dans ce dossier."));
            return;
        }
        const qreal marge = mm(1.2);
        // One edge more than there are columns: column c lies between bord[c] and bord[c + 1].
        std::array<qreal, nombreColonnes + 1> bord{};
        for (int c = 0; c < nombreColonnes; ++c) {
            bord[c + 1] = bord[c] + largeurs[c] * page_.width();
        }
        const auto cellule = [&](int c, qreal y, qreal h) {
            return QRectF(bord[c] + marge, y, bord[c + 1] - bord[c] - 2 * marge, h);
        };

        p_.setPen(Qt::NoPen);
        p_.setBrush(grisClair);
        p_.drawRect(QRectF(0, haut, page_.width(), hauteurEntete_));
        p_.setPen(Qt::black);
        p_.setFont(police(base_, 8.5, true));
        for (int c = 0; c < nombreColonnes; ++c) {
            p_.drawText(cellule(c, haut, hauteurEntete_), Qt::AlignCenter | Qt::TextWordWrap,
                        titreColonne(c));
        }

        p_.setFont(police(base_, 8.5));
        const QFontMetricsF fm(p_.font(), &appareil_);
        qreal y = haut + hauteurEntete_;
        for (std::size_t i = debut; i < fin; ++i, y += hauteurLigne_) {
            // Counted from the first row of the page, not of the class, so the row under the grey
            // header is white on every page.
            if ((i - debut) % 2 == 1) {
                p_.setPen(Qt::NoPen);
                p_.setBrush(grisClair);
                p_.drawRect(QRectF(0, y, page_.width(), hauteurLigne_));
            }
            p_.setPen(Qt::black);
            for (int c = 0; c < nombreColonnes; ++c) {
                const QRectF r = cellule(c, y, hauteurLigne_);
                const bool texte = c == colEleve || c == colRemarques;
                const QString valeur = texteCellule(rapport_.eleves[i], bilans_[i], c);
                p_.setFont(police(base_, 8.5, c == colEleve));
                p_.drawText(r, (texte ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                            fm.elidedText(valeur, Qt::ElideRight, r.width()));
            }
        }
        // Without this the frame drawn last would be filled with the grey of the bands and hide
        // the rows.
        p_.setBrush(Qt::NoBrush);
        p_.setPen(QPen(grisMoyen, mm(0.2)));
        // Inner edges only, the frame draws the outer ones. After the loop y is the bottom of the
        // last row, so lines and frame stop where the rows do.
        for (int c = 1; c < nombreColonnes; ++c) {
            p_.drawLine(QPointF(bord[c], haut), QPointF(bord[c], y));
        }
        p_.setPen(QPen(Qt::black, mm(0.3)));
        p_.drawLine(QPointF(0, haut + hauteurEntete_),
                    QPointF(page_.width(), haut + hauteurEntete_));
        p_.drawRect(QRectF(0, haut, page_.width(), y - haut));
    }

    void courbes(std::size_t debut, std::size_t fin) {
        const qreal ecart = mm(7);
        const qreal largeur = (page_.width() - ecart * (courbesParLigne - 1)) / courbesParLigne;
        // Sized for a full page even when fewer pupils are left, so charts have the same size on
        // every page.
        const qreal hauteur = (contenu_.height() - ecart * (lignesDeCourbes - 1)) / lignesDeCourbes;
        for (std::size_t i = debut; i < fin; ++i) {
            // Fills the grid row by row: the sixth pupil of the page has rang 5, hence column 5 %
            // 2 = 1 and row 5 / 2 = 2, both counted from 0.
            const auto rang = static_cast<int>(i - debut);
            const QRectF cadre((rang % courbesParLigne) * (largeur + ecart),
                               (rang / courbesParLigne) * (hauteur + ecart), largeur, hauteur);
            const Eleve& eleve = rapport_.eleves[i];
            const Bilan& b = bilans_[i];
            p_.setPen(Qt::black);
            p_.setFont(police(base_, 9.5, true));
            const QFontMetricsF titre(p_.font(), &appareil_);
            p_.drawText(QRectF(cadre.left(), cadre.top(), largeur, titre.height()),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        titre.elidedText(eleve.nom, Qt::ElideRight, largeur));
            p_.setFont(police(base_, 7.5));
            const QFontMetricsF detail(p_.font(), &appareil_);
            const QRectF ligneDetail(cadre.left(), cadre.top() + titre.height(), largeur,
                                     detail.height());
            p_.drawText(ligneDetail, Qt::AlignLeft | Qt::AlignVCenter,
                        detail.elidedText(resume(b), Qt::ElideRight, largeur));
            // The chart gets what the name and the detail line leave of the frame.
            const QRectF zone(cadre.left(), ligneDetail.bottom() + mm(1.5), largeur,
                              cadre.bottom() - ligneDetail.bottom() - mm(1.5));
            dessinerCourbe(p_, zone, eleve.releve.resultats, StyleCourbe{false, 6.5});
        }
    }

    // The level and the date are optional: a missing level is said in words, a missing date leaves
    // its part out.
    static QString resume(const Bilan& b) {
        QString texte = b.niveau ? QStringLiteral("niveau %1").arg(*b.niveau)
                                 : QStringLiteral("niveau illisible");
        texte += QStringLiteral(" · %1 série%2")
                     .arg(b.series)
                     .arg(b.series > 1 ? QStringLiteral("s") : QString());
        if (b.derniereDate) {
            texte += QStringLiteral(" · dernière le %1").arg(dateCourte(*b.derniereDate));
        }
        return texte;
    }

    void piedDePage(int page, int total) {
        p_.setPen(Qt::black);
        p_.setFont(police(base_, 8));
        p_.drawText(QRectF(0, page_.bottom() - mm(6), page_.width(), mm(6)),
                    Qt::AlignCenter | Qt::AlignBottom,
                    QStringLiteral("Suivi des élèves — page %1 sur %2").arg(page).arg(total));
    }

    QPagedPaintDevice& appareil_;
    QPainter& p_;
    const Rapport& rapport_;
    QFont base_;
    std::vector<Bilan> bilans_;
    QRectF page_;
    QRectF contenu_;
    qreal hauteurLigne_ = 0;
    qreal hauteurEntete_ = 0;
    qreal hautTableau_ = 0;
};

}  // namespace

// The layout must be set before Mise is built, which reads the width and height only once.
int dessinerRapport(QPagedPaintDevice& appareil, const Rapport& rapport) {
    appareil.setPageSize(QPageSize(QPageSize::A4));
    appareil.setPageOrientation(QPageLayout::Portrait);
    appareil.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&appareil)) {
        return 0;
    }
    Mise mise(appareil, p, rapport);
    mise.dessiner();
    const int pages = mise.pages();
    // A painter that fails to finish counts as a failure too, even though every page was drawn.
    return p.end() ? pages : 0;
}

// erreur must not be null: each failure writes to it, and success leaves it untouched.
bool exporterPdf(const QString& fichier, const Rapport& rapport, QString* erreur) {
    // Writes to a temporary file that replaces the target only at commit(), so a failed export
    // leaves an earlier report as it was.
    QSaveFile sortie(fichier);
    if (!sortie.open(QIODevice::WriteOnly)) {
        *erreur = QStringLiteral("Le fichier « %1 » ne peut pas être créé.").arg(fichier);
        return false;
    }
    {
        QPdfWriter pdf(&sortie);
        // Set before drawing, since every length and font height is computed from the device's
        // resolution.
        pdf.setResolution(300);
        pdf.setTitle(QStringLiteral("Suivi des élèves"));
        pdf.setCreator(QStringLiteral("Boulier, suivi des élèves"));
        if (dessinerRapport(pdf, rapport) == 0) {
            *erreur = QStringLiteral("Le rapport n’a pas pu être dessiné.");
            return false;
        }
    }
    // Comes after the block, so the PDF writer is gone before its file is closed. Also fails when
    // an earlier write did.
    if (!sortie.commit()) {
        *erreur = QStringLiteral("Le fichier « %1 » n’a pas pu être écrit en entier.").arg(fichier);
        return false;
    }
    return true;
}

}  // namespace suivi
