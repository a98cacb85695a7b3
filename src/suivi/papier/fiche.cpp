/*
 * Draws one A4 portrait sheet per pupil and delivers the sheets on a device, as one PDF, or as a
 * folder of separate PDF files. A sheet is laid out from top to bottom, each part starting where
 * the one above ended: heading, figures of the period, chart, then the table of levels played,
 * which takes the room that remains. The pupils drawn and their order come from the report's list
 * of indices, which point into both the pupils and their summaries. Writing to a folder checks the
 * destination first, then draws and writes each sheet by itself, so that one failure does not stop
 * the others.
 */
#include "suivi/papier/fiche.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <map>

#include "progression/niveaux.h"
#include "progression/raisons.h"
#include "suivi/ecriture/exports.h"
#include "suivi/lecture/niveau.h"
#include "suivi/lecture/texte.h"
#include "suivi/papier/courbe.h"
#include "suivi/papier/mise_en_page.h"

namespace suivi {
namespace {

// What a pupil did at one level over the period: series played, series at or above the pass mark,
// and best points.
struct Jeu {
    int series = 0;
    int reussies = 0;
    int meilleurs = 0;
};

// Sets the height given to a figure's value, and so how many dates fit. It must stay at 1 or more,
// since the height of a value is clamped between one line and this many.
constexpr int lignesParValeur = 3;

// The days played, the latest kept when they do not all fit in the lines given: the chart's
// dates show the earlier ones.
QString joursJoues(const std::vector<QDate>& jours, const QFontMetricsF& fm, const QRectF& place) {
    // Three lines never hold forty dates: no need to measure more.
    const std::size_t plusAncien = jours.size() > 40 ? jours.size() - 40 : 0;
    // Each turn drops the oldest date left and measures again, so the first text that fits is the
    // one with the most dates. With 45 days the tries start at index 5, and the text reads "45 : …
    // " followed by at most the last 40 dates; the count in front remains that of all the days.
    for (std::size_t premier = plusAncien; premier < jours.size(); ++premier) {
        QStringList dates;
        for (std::size_t i = premier; i < jours.size(); ++i) {
            dates << dateCourte(jours[i]);
        }
        const QString texte = QStringLiteral("%1 : %2%3")
                                  .arg(jours.size())
                                  .arg(premier > 0 ? QStringLiteral("… ") : QString(),
                                       dates.join(QStringLiteral(", ")));
        if (fm.boundingRect(place, Qt::TextWordWrap, texte).height() <= place.height()) {
            return texte;
        }
    }
    // Reached with no day at all, which gives "0", or when even the latest date alone does not
    // fit.
    return QString::number(jours.size());
}

QString depuisReussite(const Bilan& b) {
    // This test comes first because the later branches read the number of days without checking it
    // again.
    if (!b.joursSansReussite) {
        return QStringLiteral("aucune série");
    }
    if (!b.derniereReussite) {
        return QStringLiteral("aucune série réussie : %1 en %2")
            .arg(pluriel(b.seriesSansReussite, QStringLiteral("série")),
                 pluriel(*b.joursSansReussite, QStringLiteral("jour")));
    }
    // No series since the last success means that the last one passed; the general sentence below
    // would count zero series.
    if (b.seriesSansReussite == 0) {
        return QStringLiteral("la dernière série est réussie (le %1)")
            .arg(dateCourte(*b.derniereReussite));
    }
    return QStringLiteral("%1 et %2 (dernière réussite le %3)")
        .arg(pluriel(b.seriesSansReussite, QStringLiteral("série")),
             pluriel(*b.joursSansReussite, QStringLiteral("jour")),
             dateCourte(*b.derniereReussite));
}

// Groups the series by level. The map keeps the levels in ascending order, and the table of levels
// relies on this to leave out the lowest ones first.
std::map<int, Jeu> jeuxParNiveau(const SeriesChoisies& series) {
    std::map<int, Jeu> parNiveau;
    for (const progression::Resultat& r : series) {
        Jeu& jeu = parNiveau[r.niveau];
        // The first series of a level sets the best as it is, so the initial 0 is never compared
        // as if it were a result. The count must therefore go up after this line, not before.
        jeu.meilleurs = jeu.series == 0 ? r.points : std::max(jeu.meilleurs, r.points);
        ++jeu.series;
        jeu.reussies += r.points >= progression::seuilPassage ? 1 : 0;
    }
    return parNiveau;
}

// The pupil's figures over the period, each a label and its value; `jours` as it fits.
std::vector<std::pair<QString, QString>> chiffres(const Bilan& b, const QString& jours) {
    int reussies = 0;
    for (const progression::Resultat& r : b.series) {
        reussies += r.points >= progression::seuilPassage ? 1 : 0;
    }
    // A pupil who passed every level is tested before the level itself, so that this wording wins
    // when both are set. The last points are read on the strength of the last date alone: a
    // summary with a date must have points too.
    std::vector<std::pair<QString, QString>> lignes{
        {QStringLiteral("Niveau atteint"), b.tousReussis
                                               ? niveauAtteint(b.niveau, true, Forme::nommee)
                                           : b.niveau ? sensNiveau(*b.niveau, Forme::nommee)
                                                      : QStringLiteral("inconnu")},
        {QStringLiteral("Séries jouées"),
         QStringLiteral("%1, dont %2 (%3 points ou plus)")
             .arg(QLocale(QLocale::French, QLocale::France)
                      .toString(static_cast<qint64>(b.series.size())))
             .arg(pluriel(reussies, QStringLiteral("réussie")))
             .arg(progression::seuilPassage)},
        {QStringLiteral("Temps de jeu"), pluriel(b.minutes(), QStringLiteral("minute"))},
        {QStringLiteral("Jours de jeu"), jours},
        {QStringLiteral("Dernière série"),
         b.derniereDate ? QStringLiteral("le %1, %2")
                              .arg(dateCourte(*b.derniereDate),
                                   pluriel(*b.derniersPoints, QStringLiteral("point")))
                        : QStringLiteral("aucune")},
        {QStringLiteral("Meilleur résultat"),
         b.meilleursPoints ? pluriel(*b.meilleursPoints, QStringLiteral("point"))
                           : QStringLiteral("aucun")},
        {QStringLiteral("Depuis la dernière réussite"), depuisReussite(b)},
    };
    // This row exists only for a pupil marked as stuck. Its label is also what ecrireChiffres
    // compares with to print the value in bold, so both texts must change together.
    if (b.bloque) {
        lignes.push_back(
            {QStringLiteral("À suivre"),
             QStringLiteral("bloqué : %1 séries ou plus sans réussite").arg(seriesPourBloque)});
    }
    // What is wrong with the file is the teacher's business, not the family's: the table and
    // the class report say it.
    return lignes;
}

// One object serves all the sheets of a document. It keeps a reference to the class's data, which
// must outlive it, and starts no page itself: the caller does so between two pupils.
class Fiche : public Page {
public:
    Fiche(QPagedPaintDevice& appareil, QPainter& p, const Synthese& s) : Page(appareil, p), s_(s) {}

    // `e` is the pupil's place in both eleves and bilans, which run in the same order. The chart
    // has a fixed height of 85 mm but no fixed place: longer figures push it down, and the table
    // of levels below loses as much room.
    void dessiner(std::size_t e) {
        const Eleve& eleve = s_.eleves[e];
        const Bilan& b = s_.bilans[e];
        entete(eleve.nom);
        const qreal y = ecrireChiffres(b, mm(19)) + mm(3);
        const QRectF courbe(0, y, page_.width(), mm(85));
        dessinerCourbe(p_, courbe, b.series.copie(), styleImpression(8, s_.periode));
        niveauxJoues(jeuxParNiveau(b.series), courbe.bottom() + mm(6));
        // Each sheet goes to one family: "page 3 sur 36" would tell them of the others.
        piedDePage(titreFiche(eleve.nom));
    }

private:
    void entete(const QString& nom) {
        p_.setPen(Qt::black);
        p_.setFont(police(18, true));
        const QFontMetricsF titre(p_.font(), &appareil_);
        // The name stays on one line, cut with an ellipsis if it is wider than the page, because
        // the line below starts at a fixed 11 mm.
        p_.drawText(QRectF(0, 0, page_.width(), mm(10)), Qt::AlignLeft | Qt::AlignVCenter,
                    titre.elidedText(nom, Qt::ElideRight, page_.width()));
        p_.setFont(police(9));
        p_.drawText(
            QRectF(0, mm(11), page_.width(), mm(5)), Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("Classe %1 — période : %2 — le %3")
                .arg(guillemets(s_.classe), decrire(s_.periode), dateCourte(s_.aujourdhui)));
    }

    // The figures from `haut` down, a label and its value a line; returns where they end.
    qreal ecrireChiffres(const Bilan& b, qreal haut) {
        const qreal gauche = mm(60);
        const QFontMetricsF fm(police(10), &appareil_);
        // The box for one value, right of the 60 mm label column. Its origin does not matter here:
        // joursJoues uses it to measure, and each row then moves a copy of it into place.
        const QRectF place(0, 0, page_.width() - gauche, fm.height() * lignesParValeur);
        qreal y = haut;
        for (const auto& [libelle, valeur] : chiffres(b, joursJoues(b.jours, fm, place))) {
            const QRectF cadre = place.translated(gauche, y);
            const QRectF pris = fm.boundingRect(cadre, Qt::TextWordWrap, valeur);
            p_.setFont(police(10, true));
            p_.drawText(QRectF(0, y, gauche - mm(2), fm.height()), Qt::AlignLeft | Qt::AlignTop,
                        libelle);
            p_.setFont(police(10, libelle == QStringLiteral("À suivre")));
            p_.drawText(cadre, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, valeur);
            // The next row starts below the lines really taken, between one and the three of the
            // box. A value of two lines moves it down by two line heights and 1.5 mm.
            y += std::clamp(pris.height(), fm.height(), cadre.height()) + mm(1.5);
        }
        return y;
    }

    // The title of the levels played; below it, where their table starts.
    qreal titreNiveauxJoues(qreal haut) {
        p_.setPen(Qt::black);
        p_.setFont(police(10, true));
        const QFontMetricsF fmTitre(p_.font(), &appareil_);
        p_.drawText(QRectF(0, haut, page_.width(), fmTitre.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Niveaux joués sur la période"));
        return haut + fmTitre.height() + mm(1);
    }

    // Draws the table from `debut` down to the bottom of the content area at most, save that at
    // least two lines are always given. It adds no page: levels that do not fit are replaced by
    // one line that counts them.
    void niveauxJoues(const std::map<int, Jeu>& parNiveau, qreal debut) {
        const qreal haut = titreNiveauxJoues(debut);
        const QFontMetricsF fm(police(9), &appareil_);
        const qreal ligne = fm.height() * 1.4;
        // Without any series, a sentence stands in for the table, header and frame included.
        if (parNiveau.empty()) {
            p_.setFont(police(9));
            p_.drawText(QRectF(0, haut, page_.width(), ligne), Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("Aucune série sur la période."));
            return;
        }
        // Left edges of the four columns: the level has half the width, the counts 15 %, 15 % and
        // 20 %. The last column has no next edge and ends at the page's width.
        const std::array<qreal, 4> bords{0, page_.width() * 0.5, page_.width() * 0.65,
                                         page_.width() * 0.8};
        const auto rangee = [&](qreal y, const std::array<QString, 4>& textes, bool gras) {
            p_.setFont(police(9, gras));
            for (std::size_t c = 0; c < textes.size(); ++c) {
                const qreal droite = c + 1 < bords.size() ? bords[c + 1] : page_.width();
                p_.drawText(QRectF(bords[c] + mm(1), y, droite - bords[c] - mm(2), ligne),
                            (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                            fm.elidedText(textes[c], Qt::ElideRight, droite - bords[c] - mm(2)));
            }
        };
        p_.setPen(Qt::NoPen);
        p_.setBrush(grisClair);
        p_.drawRect(QRectF(0, haut, page_.width(), ligne));
        // The ground was filled without a pen; text is drawn with the pen, so it must be set again
        // before the header is written.
        p_.setPen(Qt::black);
        rangee(haut,
               {QStringLiteral("Niveau : activité, nombres proposés, boulier"),
                QStringLiteral("Séries"), QStringLiteral("Réussies"),
                QStringLiteral("Meilleurs points")},
               true);
        qreal y = haut + ligne;
        // Two lines at the least: one for the notice of the levels left out and one for a level.
        // This also keeps `place - 1` below from reaching zero.
        const auto place =
            static_cast<std::size_t>(std::max(2.0, std::floor((contenu_.bottom() - y) / ligne)));
        // The highest levels are the latest ones: those are kept when room runs out.
        std::size_t sautes = parNiveau.size() > place ? parNiveau.size() - (place - 1) : 0;
        // The notice takes a line of its own, which the count allows for: 14 levels in 10 lines
        // leave out 14 - 9 = 5, then show the notice and 9 levels. One level too many already
        // leaves out two, so the plural is always right.
        if (sautes > 0) {
            p_.setFont(police(9));
            p_.drawText(QRectF(mm(1), y, page_.width(), ligne), Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("… et %1 niveaux plus bas").arg(sautes));
            y += ligne;
        }
        // The map runs from the lowest level up, so skipping the first ones keeps the highest.
        for (const auto& [niveau, jeu] : parNiveau) {
            if (sautes > 0) {
                --sautes;
                continue;
            }
            rangee(y,
                   {sensNiveau(niveau), QString::number(jeu.series), QString::number(jeu.reussies),
                    QString::number(jeu.meilleurs)},
                   false);
            y += ligne;
        }
        p_.setPen(QPen(grisMoyen, mm(0.2)));
        // Without this the grey brush of the header would fill the frame and cover the rows. The
        // frame comes last because its height is known only once the rows are placed.
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(QRectF(0, haut, page_.width(), y - haut));
    }

    const Synthese& s_;
};

}  // namespace

// Returns the number of sheets, one page each, or 0 when the painter cannot begin or end.
int dessinerFiches(QPagedPaintDevice& appareil, const Rapport& rapport) {
    preparerA4(appareil, false);
    QPainter p;
    if (!p.begin(&appareil)) {
        return 0;
    }
    Fiche fiche(appareil, p, *rapport.synthese);
    const int total = static_cast<int>(rapport.ordre.size());
    for (int page = 1; page <= total; ++page) {
        // Beginning the painter already opened the first page; a new page before the first pupil
        // would leave a blank one.
        if (page > 1) {
            appareil.newPage();
        }
        fiche.dessiner(rapport.ordre[static_cast<std::size_t>(page - 1)]);
    }
    return p.end() ? total : 0;
}

// A document for a single pupil is titled with the pupil's name, as happens for each file that
// ecrireFiches writes; any other gets a general title.
QByteArray pdfFiches(const Rapport& rapport) {
    return enPdf(rapport.ordre.size() == 1
                     ? titreFiche(rapport.synthese->eleves[rapport.ordre.front()].nom)
                     : QStringLiteral("Fiches des élèves"),
                 [&](QPagedPaintDevice& pdf) { return dessinerFiches(pdf, rapport); });
}

// Gives one file name per pupil, in the order of `noms`, which callers may pair by index. Names
// that end up the same are numbered from 2 in that order, so the same pupils in another order may
// get other numbers.
QStringList fichiersDesFiches(const QStringList& noms) {
    QStringList fichiers;
    QSet<QString> pris;  // as FAT compares them: without case
    for (const QString& nom : noms) {
        QString base = titreFiche(nom);
        for (QChar& c : base) {
            // Characters that Windows file systems refuse, and control characters, become "_". The
            // slash matters everywhere, as it would otherwise name a folder.
            if (c.unicode() < 0x20 || QStringLiteral("\"*/:<>?\\|").contains(c)) {
                c = QLatin1Char('_');
            }
        }
        QString fichier = base + QStringLiteral(".pdf");
        // Compares the whole name, after the replacements above: "A/B" and "A:B" both give "Fiche
        // d'A_B.pdf", so the second becomes "Fiche d'A_B (2).pdf". The loop goes on until a number
        // is free.
        for (int numero = 2; pris.contains(fichier.toCaseFolded()); ++numero) {
            fichier = QStringLiteral("%1 (%2).pdf").arg(base).arg(numero);
        }
        pris.insert(fichier.toCaseFolded());
        fichiers << fichier;
    }
    return fichiers;
}

// Returns true only if every sheet was written. `ecrits` and `erreurs` are added to, not cleared,
// and after a false `ecrits` still lists the files that were written.
bool ecrireFiches(const Rapport& rapport, const QString& dossier, const QString& dossierEleves,
                  QStringList* ecrits, QString* erreurs) {
    // Asked before anything is created, so a refused destination leaves no new folder behind.
    const QString refus = dossierDeSortieRefuse(dossier, dossierEleves);
    if (!refus.isEmpty()) {
        *erreurs += refus + QLatin1Char('\n');
        return false;
    }
    // Only the last folder is made: a parent missing is more likely a slip than a wish.
    const QString parent = QFileInfo(dossier).absolutePath();
    if (!QFileInfo::exists(dossier) && !QFileInfo(parent).isDir()) {
        *erreurs += QStringLiteral(
                        "Le dossier %1 ne peut pas être créé : le dossier %2 n’existe "
                        "pas.\n")
                        .arg(guillemets(QDir::toNativeSeparators(dossier)),
                             guillemets(QDir::toNativeSeparators(parent)));
        return false;
    }
    if (!QFileInfo::exists(dossier) && ::mkdir(QFile::encodeName(dossier).constData(), 0777) != 0) {
        *erreurs += QStringLiteral("Le dossier %1 n’a pas pu être créé : %2.\n")
                        .arg(guillemets(QDir::toNativeSeparators(dossier)),
                             QString::fromStdString(progression::raisonSysteme(errno)));
        return false;
    }
    // Catches a path that already existed as something other than a folder, for which the two
    // tests above do nothing.
    if (!QFileInfo(dossier).isDir()) {
        *erreurs += QStringLiteral("%1 n’est pas un dossier.\n")
                        .arg(guillemets(QDir::toNativeSeparators(dossier)));
        return false;
    }
    QStringList noms;
    for (const std::size_t e : rapport.ordre) {
        noms << rapport.synthese->eleves[e].nom;
    }
    // All the names are worked out together, since pupils of the same name can only be told apart
    // when seen side by side. Entry i belongs to the pupil at ordre[i].
    const QStringList fichiers = fichiersDesFiches(noms);
    bool tout = true;
    for (std::size_t i = 0; i < rapport.ordre.size(); ++i) {
        const QString fichier = QDir(dossier).filePath(fichiers[static_cast<qsizetype>(i)]);
        // A link, a pipe or a folder under a sheet's name is someone's: left as it is.
        struct stat infos {};
        // lstat looks at a link itself, where stat would follow it and report the file behind.
        // When nothing has that name the call fails and the sheet is written; a plain file already
        // there goes on to ecrireFichier too.
        if (::lstat(QFile::encodeName(fichier).constData(), &infos) == 0 &&
            !S_ISREG(infos.st_mode)) {
            *erreurs += QStringLiteral(
                            "%1 existe et n’est pas un simple fichier : la fiche "
                            "n’y est pas écrite.\n")
                            .arg(guillemets(QDir::toNativeSeparators(fichier)));
            tout = false;
            continue;
        }
        // A report of one pupil over the same shared data: the class is not computed again for
        // each sheet.
        const QByteArray contenu = pdfFiches({rapport.synthese, {rapport.ordre[i]}});
        QString erreur;
        // Empty bytes mean that the drawing failed; they are reported and not written, so no empty
        // file takes the sheet's name.
        if (contenu.isEmpty()) {
            erreur = QStringLiteral("La fiche %1 n’a pas pu être dessinée.")
                         .arg(guillemets(QDir::toNativeSeparators(fichier)));
        } else if (ecrireFichier(fichier, contenu, &erreur)) {
            *ecrits << fichier;
            continue;
        }
        *erreurs += erreur + QLatin1Char('\n');
        tout = false;
    }
    return tout;
}

}  // namespace suivi
