/*
 * Draws the comparison of a class over two periods as tables on landscape A4 pages, either on a
 * given device or into PDF bytes. The entry function prepares the device, begins the painter and
 * hands both to a page class, which turns the report into rows of text, works out how many fit and
 * draws each page from title to footer. The page count is settled before the first page is drawn,
 * because every footer shows it.
 */
#include "suivi/papier/deux_periodes.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

#include "suivi/lecture/texte.h"
#include "suivi/papier/mise_en_page.h"

namespace suivi {
namespace {

class Pages : public Page {
public:
    Pages(QPagedPaintDevice& appareil, QPainter& p, const RapportDeuxPeriodes& r)
        : Page(appareil, p), r_(r) {}

    int dessiner() {
        std::vector<QStringList> lignes{
            textesComparaison(QStringLiteral("Toute la classe"), r_.comparaison.classe)};
        // Names and figures are paired by index alone, so the comparison must hold at least as
        // many pupils as there are names. The class's row is already in, so there is a page to
        // draw even without pupils.
        for (qsizetype i = 0; i < r_.noms.size(); ++i) {
            lignes.push_back(
                textesComparaison(r_.noms[i], r_.comparaison.eleves[static_cast<std::size_t>(i)]));
        }
        const QFontMetricsF fm(police(9), &appareil_);
        const qreal ligne = fm.height() * 1.4;
        const qreal entete = fm.height() * 3.5;  // a title may take three lines
        const qreal haut = mm(22);
        // At least one row a page, however little room is left: the page count below divides by
        // this number.
        const auto parPage = static_cast<std::size_t>(
            std::max(1.0, std::floor((contenu_.bottom() - haut - entete) / ligne)));
        // Rounded up: 30 rows at 12 a page give (30 + 11) / 12 = 3 pages.
        const auto total = static_cast<int>((lignes.size() + parPage - 1) / parPage);
        for (int page = 0; page < total; ++page) {
            if (page > 0) {
                appareil_.newPage();
            }
            titre();
            qreal y = haut;
            rangee(y, entete, titresComparaison(), true, true);
            y += entete;
            const std::size_t debut = static_cast<std::size_t>(page) * parPage;
            for (std::size_t i = debut; i < lignes.size() && i < debut + parPage; ++i) {
                rangee(y, ligne, lignes[i], i == 0, false);
                y += ligne;
            }
            p_.setPen(QPen(grisMoyen, mm(0.2)));
            // The header row leaves the grey brush set; with it, the frame would be filled over
            // the rows just drawn.
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(QRectF(0, haut, page_.width(), y - haut));
            piedDePage(QStringLiteral("Deux périodes — classe %1").arg(r_.classe), page + 1, total);
        }
        return total;
    }

private:
    void titre() {
        p_.setPen(Qt::black);
        p_.setFont(police(16, true));
        p_.drawText(QRectF(0, 0, page_.width(), mm(9)), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Deux périodes côte à côte"));
        p_.setFont(police(9));
        p_.drawText(QRectF(0, mm(10), page_.width(), mm(5)), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Classe %1 — 1re période : %2 — 2de période : %3 — le %4")
                        .arg(guillemets(r_.classe), decrire(r_.comparaison.premiere),
                             decrire(r_.comparaison.seconde), dateCourte(r_.aujourdhui)));
    }

    // `fond` marks the header, which gets a grey ground and wraps its titles; other rows stay on
    // one line, their texts cut with an ellipsis. With nine texts, the name has 20 % of the width
    // and each figure 10 %.
    void rangee(qreal y, qreal hauteur, const QStringList& textes, bool gras, bool fond) {
        if (fond) {
            p_.setPen(Qt::NoPen);
            p_.setBrush(grisClair);
            p_.drawRect(QRectF(0, y, page_.width(), hauteur));
        }
        p_.setPen(Qt::black);
        p_.setFont(police(9, gras));
        const QFontMetricsF fm(p_.font(), &appareil_);
        // The name's column takes what the eight figures leave.
        const qreal chiffre = page_.width() * 0.1;
        const qreal nom = page_.width() - chiffre * static_cast<qreal>(textes.size() - 1);
        qreal x = 0;
        for (qsizetype c = 0; c < textes.size(); ++c) {
            const qreal largeur = c == 0 ? nom : chiffre;
            const QRectF cadre(x + mm(1), y, largeur - mm(2), hauteur);
            p_.drawText(cadre,
                        (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter |
                            (fond ? Qt::TextWordWrap : 0),
                        fond ? textes[c] : fm.elidedText(textes[c], Qt::ElideRight, cadre.width()));
            x += largeur;
        }
    }

    const RapportDeuxPeriodes& r_;
};

}  // namespace

int dessinerDeuxPeriodes(QPagedPaintDevice& appareil, const RapportDeuxPeriodes& rapport) {
    preparerA4(appareil, true);
    QPainter p;
    if (!p.begin(&appareil)) {
        return 0;
    }
    Pages pages(appareil, p, rapport);
    const int total = pages.dessiner();
    // A painter that fails to end counts as a failed drawing, whatever was drawn before.
    return p.end() ? total : 0;
}

QByteArray pdfDeuxPeriodes(const RapportDeuxPeriodes& rapport) {
    return enPdf(QStringLiteral("Deux périodes — %1").arg(rapport.classe),
                 [&](QPagedPaintDevice& pdf) { return dessinerDeuxPeriodes(pdf, rapport); });
}

}  // namespace suivi
