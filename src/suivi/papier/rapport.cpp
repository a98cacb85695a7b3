/*
 * Lays out the class report: the table, the chart of levels, then the pupils' charts. Rows are
 * measured before anything is painted, because each footer gives the total number of pages. The
 * row heights and page starts found then are used again for drawing, so measuring and painting
 * must agree on fonts, widths and wrapping. The PDF is drawn in memory first and reaches a file
 * only once it is complete.
 */
#include "suivi/papier/rapport.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <array>
#include <vector>

#include "suivi/ecriture/colonnes.h"
#include "suivi/ecriture/exports.h"
#include "suivi/lecture/niveau.h"
#include "suivi/lecture/texte.h"
#include "suivi/papier/courbe.h"
#include "suivi/papier/mise_en_page.h"
#include "suivi/papier/niveaux_classe.h"

namespace suivi {
namespace {

constexpr int courbesParLigne = 2;
constexpr int lignesDeCourbes = 3;
constexpr int courbesParPage = courbesParLigne * lignesDeCourbes;
// The numbers' titles take three lines, so their columns stay narrow; the level passed, what
// it asks and the remarks have the room.
constexpr std::array<qreal, nombreColonnes> largeurs{0.11,  0.065, 0.21, 0.05, 0.045, 0.045, 0.04,
                                                     0.045, 0.04,  0.06, 0.05, 0.05,  0.19};
constexpr qreal tailleTableau = 7.5;  // points

// The columns of words: a long name or remark takes more lines rather than losing its end.
bool colonneDeMots(int c) {
    return c == colEleve || c == colContenu || c == colRemarques || c == colBloque;
}

// Both are columns of words too, so their wrapping must be measured in bold, which runs wider than
// the regular face.
bool colonneGrasse(int c) {
    return c == colEleve || c == colBloque;
}

// Used both to measure and to draw, so a row gets the height its text will take. A single word
// wider than its column is broken inside the word.
QTextOption enLignes() {
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// One printing of the report: the constructor measures, then dessiner paints. It keeps references
// to the report and its synthesis, which must outlive it.
class Mise : public Page {
public:
    // The synthesis is dereferenced here, so it must not be null. The heights and column edges
    // come before mesurerLignes, which reads them.
    Mise(QPagedPaintDevice& appareil, QPainter& p, const Rapport& rapport)
        : Page(appareil, p), rapport_(rapport), s_(*rapport.synthese) {
        const QFontMetricsF tableau(police(tailleTableau), &appareil_);
        // A row of one line keeps 0.6 of a line as blank; the header holds titles of three lines
        // with a little to spare.
        hauteurLigne_ = tableau.height() * 1.6;
        hauteurEntete_ = tableau.height() * 3.2;
        hautTableau_ = mm(29);
        // The shares add up to 1, so the last edge falls on the right side of the page. The first
        // two, 0.11 and 0.065, put the third edge at 0.175 of the width.
        for (int c = 0; c < nombreColonnes; ++c) {
            bord_[c + 1] = bord_[c] + largeurs[c] * page_.width();
        }
        mesurerLignes();
    }

    // Must count exactly the pages that dessiner opens, or the footers would give a wrong total.
    // The division rounds up: 25 pupils need (25 + 5) / 6 = 5 pages of charts, plus the page of
    // levels and those of the table. An empty class gives 1, the table page with its message.
    int pages() const {
        const auto eleves = static_cast<int>(rapport_.ordre.size());
        const auto pagesTableau = static_cast<int>(debutsDePages_.size());
        const int pageNiveaux = eleves > 0 ? 1 : 0;
        return pagesTableau + pageNiveaux + (eleves + courbesParPage - 1) / courbesParPage;
    }

    // The painter starts on a first page, so newPage comes before each later page and never after
    // the last, which would leave a blank sheet.
    void dessiner() {
        const int total = pages();
        int page = 1;
        enTete();
        const std::size_t eleves = rapport_.ordre.size();
        for (std::size_t t = 0; t < debutsDePages_.size(); ++t) {
            if (t > 0) {
                appareil_.newPage();
                ++page;
            }
            // A page ends where the next one starts, and the last at the end of the class: starts
            // 0 and 20 with 25 pupils give rows 0 to 19, then 20 to 24.
            const std::size_t fin = t + 1 < debutsDePages_.size() ? debutsDePages_[t + 1] : eleves;
            // Only the first page carries the title block, so the table begins lower there;
            // mesurerLignes counts on the same two positions.
            tableau(t == 0 ? hautTableau_ : contenu_.top(), debutsDePages_[t], fin);
            piedDePage(QStringLiteral("Suivi des élèves"), page, total);
        }
        // The table page already says why there is nothing to show, and pages() counts no other.
        if (eleves == 0) {
            return;
        }
        appareil_.newPage();
        ++page;
        StyleCourbe style{false, 10};
        const auto lignes = lignesNiveaux(s_);
        // The chart takes the height its rows ask for, but never runs into the footer.
        const qreal hauteur = std::min(
            contenu_.height(), hauteurNiveauxClasse(base_, &appareil_, lignes.size(), style));
        dessinerNiveauxClasse(p_, QRectF(0, 0, page_.width(), hauteur), lignes, style);
        piedDePage(QStringLiteral("Suivi des élèves"), page, total);
        for (std::size_t i = 0; i < eleves; i += courbesParPage) {
            appareil_.newPage();
            ++page;
            courbes(i, std::min(eleves, i + courbesParPage));
            piedDePage(QStringLiteral("Suivi des élèves"), page, total);
        }
    }

private:
    // The cell less 1 mm on either side. Measuring and drawing both go through it, so a text wraps
    // at the same width in both.
    QRectF cellule(int c, qreal y, qreal h) const {
        const qreal marge = mm(1);
        return {bord_[c] + marge, y, bord_[c + 1] - bord_[c] - 2 * marge, h};
    }

    // Each row as high as its longest words need, and the rows that each page of the table
    // holds: as many as fit, one at least.
    void mesurerLignes() {
        const QFontMetricsF fm(police(tailleTableau), &appareil_);
        const QFontMetricsF fmGras(police(tailleTableau, true), &appareil_);
        // Added to wrapped text so that tall rows keep the blank of short ones: two lines take
        // about 2.6 line heights, where one takes 1.6.
        const qreal blanc = hauteurLigne_ - fm.height();
        // The order holds indices into the pupils and their figures, two lists that run in
        // parallel.
        for (const std::size_t e : rapport_.ordre) {
            qreal hauteur = hauteurLigne_;
            for (int c = 0; c < nombreColonnes; ++c) {
                if (!colonneDeMots(c)) {
                    continue;
                }
                const QString valeur = texteCellule(s_.eleves[e], s_.bilans[e], c);
                const qreal largeur = cellule(c, 0, 0).width();
                // Most fit on one line: measured once, not laid out.
                if ((colonneGrasse(c) ? fmGras : fm).horizontalAdvance(valeur) <= largeur) {
                    continue;
                }
                // The bounding box is computed with the painter's current font, so the cell's own
                // weight must be set first. The height of 1e6 is there only so that it never
                // limits the text.
                p_.setFont(police(tailleTableau, colonneGrasse(c)));
                const QRectF place =
                    p_.boundingRect(QRectF(0, 0, largeur, 1e6), valeur, enLignes());
                hauteur = std::max(hauteur, place.height() + blanc);
            }
            // No row is higher than what a page without the title block can hold under its header.
            hauteurs_.push_back(std::min(hauteur, contenu_.height() - hauteurEntete_));
        }
        // Pushed even when there is no row, so that an empty class still gets its page.
        debutsDePages_.push_back(0);
        qreal y = hautTableau_ + hauteurEntete_;
        for (std::size_t i = 0; i < hauteurs_.size(); ++i) {
            // A break needs at least one row already on the page. Without that second test, a
            // first row too high for the first page would push the start 0 again and leave a page
            // with a header and no row.
            if (y + hauteurs_[i] > contenu_.bottom() && i > debutsDePages_.back()) {
                debutsDePages_.push_back(i);
                // Later pages have no title block but repeat the header, so its height is counted
                // again.
                y = contenu_.top() + hauteurEntete_;
            }
            y += hauteurs_[i];
        }
    }

    // The lines are placed by hand: title down to 9 mm, class from 10, period from 15, folder from
    // 20.5 to 24.5. The table starts at 29 mm, so a line added here means moving hautTableau_.
    void enTete() {
        p_.setPen(Qt::black);
        p_.setFont(police(16, true));
        p_.drawText(QRectF(0, 0, page_.width(), mm(9)), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Suivi des élèves"));
        p_.setFont(police(9));
        // Both values go in with one call, so a class whose name contains "%2" is printed as it
        // is.
        QString classe =
            QStringLiteral("Classe %1 : %2")
                .arg(guillemets(s_.classe),
                     pluriel(static_cast<qint64>(s_.eleves.size()), QStringLiteral("élève")));
        if (s_.bloques > 0) {
            classe +=
                QStringLiteral(", dont %1 %2")
                    .arg(s_.bloques)
                    .arg(s_.bloques > 1 ? QStringLiteral("bloqués") : QStringLiteral("bloqué"));
        }
        classe += QStringLiteral(", %1 — imprimé le %2")
                      .arg(pluriel(s_.series, QStringLiteral("série")), dateCourte(s_.aujourdhui));
        p_.drawText(QRectF(0, mm(10), page_.width(), mm(5)), Qt::AlignLeft | Qt::AlignVCenter,
                    classe);
        p_.drawText(QRectF(0, mm(15), page_.width(), mm(5)), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Période : %1").arg(decrire(s_.periode)));
        p_.setFont(police(7.5));
        const QFontMetricsF fm(p_.font(), &appareil_);
        // Cut in the middle, a long path keeps both its root and its last folder.
        p_.drawText(QRectF(0, mm(20.5), page_.width(), mm(4)), Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(QStringLiteral("Dossier : %1").arg(s_.dossier), Qt::ElideMiddle,
                                  page_.width()));
    }

    // Draws the rows from debut up to, but not including, fin, under a header at haut. The heights
    // must come from mesurerLignes, since nothing is measured again here.
    void tableau(qreal haut, std::size_t debut, std::size_t fin) {
        // The folder's error, when there is one, takes precedence over the message for an empty
        // folder.
        if (rapport_.ordre.empty()) {
            p_.setFont(police(10));
            p_.drawText(QRectF(0, haut, page_.width(), mm(10)), Qt::AlignLeft | Qt::AlignVCenter,
                        s_.erreurDossier.isEmpty() ? QStringLiteral("Aucun élève dans ce dossier.")
                                                   : s_.erreurDossier);
            return;
        }
        p_.setPen(Qt::NoPen);
        p_.setBrush(grisClair);
        p_.drawRect(QRectF(0, haut, page_.width(), hauteurEntete_));
        p_.setPen(Qt::black);
        p_.setFont(police(tailleTableau, true));
        for (int c = 0; c < nombreColonnes; ++c) {
            p_.drawText(cellule(c, haut, hauteurEntete_), Qt::AlignCenter | Qt::TextWordWrap,
                        titreColonne(c));
        }

        const QFontMetricsF fm(police(tailleTableau), &appareil_);
        const QFontMetricsF fmGras(police(tailleTableau, true), &appareil_);
        qreal y = haut + hauteurEntete_;
        // The height is added before i moves on, so y advances by the row just drawn; the other
        // way round, it would take the height of the next one.
        for (std::size_t i = debut; i < fin; y += hauteurs_[i], ++i) {
            const std::size_t e = rapport_.ordre[i];
            const qreal hauteur = hauteurs_[i];
            // Counted from the top of the page, so the first row under the grey header is white on
            // each page.
            if ((i - debut) % 2 == 1) {
                p_.setPen(Qt::NoPen);
                p_.setBrush(grisClair);
                p_.drawRect(QRectF(0, y, page_.width(), hauteur));
            }
            p_.setPen(Qt::black);
            for (int c = 0; c < nombreColonnes; ++c) {
                const QRectF r = cellule(c, y, hauteur);
                const bool gras = colonneGrasse(c);
                const QString valeur = texteCellule(s_.eleves[e], s_.bilans[e], c);
                p_.setFont(police(tailleTableau, gras));
                // Words wrap in the height measured for them. The other columns stay on one line,
                // aligned right, and lose their end if they are too wide.
                if (colonneDeMots(c)) {
                    p_.drawText(r, valeur, enLignes());
                } else {
                    p_.drawText(r, Qt::AlignRight | Qt::AlignVCenter,
                                (gras ? fmGras : fm).elidedText(valeur, Qt::ElideRight, r.width()));
                }
            }
        }
        // The frame below is a rectangle too: with the grey brush still set, it would fill over
        // the whole table.
        p_.setBrush(Qt::NoBrush);
        p_.setPen(QPen(grisMoyen, mm(0.2)));
        // Only the inner edges, as the frame draws the outer ones. The lines come after the rows,
        // whose grey bands would otherwise cover them.
        for (int c = 1; c < nombreColonnes; ++c) {
            p_.drawLine(QPointF(bord_[c], haut), QPointF(bord_[c], y));
        }
        p_.setPen(QPen(Qt::black, mm(0.3)));
        p_.drawLine(QPointF(0, haut + hauteurEntete_),
                    QPointF(page_.width(), haut + hauteurEntete_));
        p_.drawRect(QRectF(0, haut, page_.width(), y - haut));
    }

    // One legend for the page's six charts: said six times, it would only weigh on the page.
    void courbes(std::size_t debut, std::size_t fin) {
        StyleCourbe style = styleImpression(6.5, s_.periode);
        const qreal legende = QFontMetricsF(police(style.taillePolice), &appareil_).height();
        dessinerLegendeCourbe(p_, QRectF(0, 0, page_.width(), legende), style);
        // Turned off only after the shared legend is drawn, so that the charts below do not repeat
        // it.
        style.legende = false;
        const qreal ecart = mm(7);
        const qreal haut = legende + mm(3);
        // Two charts share the width less one gap of 7 mm; in height, three share what the legend
        // leaves, less two gaps.
        const qreal largeur = (page_.width() - ecart * (courbesParLigne - 1)) / courbesParLigne;
        const qreal hauteur =
            (contenu_.height() - haut - ecart * (lignesDeCourbes - 1)) / lignesDeCourbes;
        for (std::size_t i = debut; i < fin; ++i) {
            // The place on this page, filled row by row: the fifth chart has rank 4, so column 4 %
            // 2 = 0 and row 4 / 2 = 2, at the bottom left.
            const auto rang = static_cast<int>(i - debut);
            const QRectF cadre((rang % courbesParLigne) * (largeur + ecart),
                               haut + (rang / courbesParLigne) * (hauteur + ecart), largeur,
                               hauteur);
            const std::size_t e = rapport_.ordre[i];
            const Bilan& b = s_.bilans[e];
            p_.setPen(Qt::black);
            p_.setFont(police(9.5, true));
            const QFontMetricsF titre(p_.font(), &appareil_);
            p_.drawText(QRectF(cadre.left(), cadre.top(), largeur, titre.height()),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        titre.elidedText(s_.eleves[e].nom, Qt::ElideRight, largeur));
            p_.setFont(police(7.5));
            const QFontMetricsF detail(p_.font(), &appareil_);
            const QRectF ligneDetail(cadre.left(), cadre.top() + titre.height(), largeur,
                                     detail.height());
            p_.drawText(ligneDetail, Qt::AlignLeft | Qt::AlignVCenter,
                        detail.elidedText(resume(b), Qt::ElideRight, largeur));
            // The chart gets what is left of the frame under the name and the line of figures,
            // after a gap of 1.5 mm.
            const QRectF zone(cadre.left(), ligneDetail.bottom() + mm(1.5), largeur,
                              cadre.bottom() - ligneDetail.bottom() - mm(1.5));
            b.series.copier(series_);
            dessinerCourbe(p_, zone, series_, style);
        }
    }

    // Having passed every level comes before the current level, and the level is read only when
    // there is one. The date and the word for a blocked pupil are added only when they apply.
    static QString resume(const Bilan& b) {
        QString texte = b.tousReussis ? QString::fromUtf8(tousLesNiveaux)
                        : b.niveau    ? QStringLiteral("niveau %1").arg(*b.niveau)
                                      : QStringLiteral("niveau inconnu");
        texte += QStringLiteral(" · %1 · %2 min")
                     .arg(pluriel(static_cast<qint64>(b.series.size()), QStringLiteral("série")))
                     .arg(b.minutes());
        if (b.derniereDate) {
            texte += QStringLiteral(" · dernière le %1").arg(dateCourte(*b.derniereDate));
        }
        if (b.bloque) {
            texte += QStringLiteral(" · bloqué");
        }
        return texte;
    }

    const Rapport& rapport_;
    const Synthese& s_;
    // A school's histories are copied one at a time, into the same memory.
    std::vector<progression::Resultat> series_;
    qreal hauteurLigne_ = 0;
    qreal hauteurEntete_ = 0;
    qreal hautTableau_ = 0;
    // One more edge than there are columns: column c lies between c and c + 1, and the first edge
    // stays at 0.
    std::array<qreal, nombreColonnes + 1> bord_{};
    std::vector<qreal> hauteurs_;             // each row's, in the order of the report
    std::vector<std::size_t> debutsDePages_;  // the first row of each page of the table
};

}  // namespace

// The layout is set before the painter begins, since the page's size is read from the device as
// soon as Mise is built. A painter that fails to end also gives 0, so that a broken document does
// not pass for a printed one.
int dessinerRapport(QPagedPaintDevice& appareil, const Rapport& rapport) {
    preparerA4(appareil, true);
    QPainter p;
    if (!p.begin(&appareil)) {
        return 0;
    }
    Mise mise(appareil, p, rapport);
    mise.dessiner();
    const int pages = mise.pages();
    return p.end() ? pages : 0;
}

// A count of 0 from the drawing makes enPdf return nothing, which is how a failure reaches
// exporterPdf.
QByteArray pdfRapport(const Rapport& rapport) {
    return enPdf(QStringLiteral("Suivi des élèves — %1").arg(rapport.synthese->classe),
                 [&](QPagedPaintDevice& pdf) { return dessinerRapport(pdf, rapport); });
}

// Nothing is written unless the whole report was drawn, so a failed drawing leaves an existing
// file as it was. The erreur pointer must not be null.
bool exporterPdf(const QString& fichier, const Rapport& rapport, QString* erreur) {
    const QByteArray contenu = pdfRapport(rapport);
    if (contenu.isEmpty()) {
        *erreur = QStringLiteral("Le rapport n’a pas pu être dessiné.");
        return false;
    }
    return ecrireFichier(fichier, contenu, erreur);
}

}  // namespace suivi
