/*
 * Words the line shown above the table. texteEntete() tries the reasons for having no class in
 * turn: a listing error, a missing folder, then an empty folder with the game's pupil folder below
 * it. Only past those does it join the summary of the Synthese to the entries left out.
 * detailHorsClasse() gives the longer account of those entries, one notice a line.
 */
#include "suivi/fenetre/entete.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "progression/dossier.h"
#include "suivi/lecture/texte.h"

namespace suivi {
namespace {

QString nomDossier(const QString& dossier) {
    return guillemets(QDir::toNativeSeparators(dossier));
}

// The game makes its pupil folder at its first start, always under the same two names: a
// folder of another name is mistyped, not yet to come.
bool dossierDuJeu(const QString& dossier) {
    // cleanPath drops a trailing slash, and the slash put in front makes the match start at a
    // whole folder name: a folder whose name merely ends the same way does not pass.
    return QDir::cleanPath(dossier).endsWith(QLatin1Char('/') +
                                             QString::fromUtf8(progression::dossierDesEleves));
}

QString absent(const QString& dossier) {
    if (dossierDuJeu(dossier)) {
        return QStringLiteral(
                   "Le dossier %1 n’existe pas encore : le jeu le crée à son premier lancement.")
            .arg(nomDossier(dossier));
    }
    return QStringLiteral("Le dossier %1 n’existe pas : vérifiez son nom.")
        .arg(nomDossier(dossier));
}

// Pupils, series, period and folder are stated each time; blocked pupils and files to check are
// added only when there are some.
QString resume(const Synthese& s) {
    int aVerifier = 0;
    for (const Bilan& b : s.bilans) {
        // Counts files, not remarks: a pupil with three remarks adds one.
        aVerifier += b.remarques.isEmpty() ? 0 : 1;
    }
    // The values go in through a single arg() call, so a folder name that holds "%1" is left as it
    // is instead of being filled in by a later one.
    QString texte =
        QStringLiteral("%1, %2 %3 (%4) — dossier %5")
            .arg(pluriel(static_cast<qint64>(s.eleves.size()), QStringLiteral("élève")),
                 pluriel(s.series, QStringLiteral("série")),
                 s.series > 1 ? QStringLiteral("enregistrées") : QStringLiteral("enregistrée"),
                 decrire(s.periode), nomDossier(s.dossier));
    if (s.bloques > 0) {
        texte += QStringLiteral(" — %1 %2 (colonne Bloqué)")
                     .arg(pluriel(s.bloques, QStringLiteral("élève")),
                          s.bloques > 1 ? QStringLiteral("bloqués") : QStringLiteral("bloqué"));
    }
    if (aVerifier > 0) {
        texte += QStringLiteral(" — %1 à vérifier (colonne Remarques)")
                     .arg(pluriel(aVerifier, QStringLiteral("fichier")));
    }
    return texte;
}

// Named in full up to here, so that the line stays a line or two.
constexpr qsizetype horsClasseNommes = 4;

// Empty when nothing was left out, so that the caller can append the result without a test.
QString laissesDeCote(const std::vector<Eleve>& horsClasse) {
    if (horsClasse.empty()) {
        return {};
    }
    QStringList noms;
    for (std::size_t i = 0; i < horsClasse.size() && i < horsClasseNommes; ++i) {
        noms << guillemets(horsClasse[i].nom);
    }
    // With six entries the line gives the count 6, four names and "…"; with exactly four, every
    // name and no "…".
    if (horsClasse.size() > horsClasseNommes) {
        noms << QStringLiteral("…");
    }
    // French agreement hangs on this: one file takes "n’est pas un élève", two or more "ne sont
    // pas des élèves" and the added "s".
    const bool un = horsClasse.size() == 1;
    return QStringLiteral(" — %1 laissé%2 de côté, qui %3 pas %4 : %5")
        .arg(pluriel(static_cast<qint64>(horsClasse.size()), QStringLiteral("fichier")),
             un ? QString() : QStringLiteral("s"),
             un ? QStringLiteral("n’est") : QStringLiteral("ne sont"),
             un ? QStringLiteral("un élève") : QStringLiteral("des élèves"),
             noms.join(QStringLiteral(", ")));
}

}  // namespace

QString detailHorsClasse(const std::vector<Eleve>& horsClasse) {
    return avisHorsClasse(horsClasse).join(QLatin1Char('\n'));
}

QString texteEntete(const Synthese& s, const QString& erreurDossier, bool existe,
                    const std::vector<Eleve>& horsClasse) {
    const QString autre = QStringLiteral("Un autre dossier se choisit avec %1.")
                              .arg(guillemets(QStringLiteral("Ouvrir un dossier…")));
    // Tested first: an error in listing says more than the folder's absence would.
    if (!erreurDossier.isEmpty()) {
        return erreurDossier + QLatin1Char(' ') + autre;
    }
    if (!existe) {
        return absent(s.dossier) + QLatin1Char(' ') + autre;
    }
    // The folder the game was started in, say, rather than the pupils' own below it.
    const QString dessous =
        QDir(s.dossier).filePath(QString::fromUtf8(progression::dossierDesEleves));
    // An empty folder without that subfolder falls through to the summary, which then counts no
    // pupil.
    if (s.eleves.empty() && QFileInfo(dessous).isDir()) {
        return QStringLiteral("Aucun élève dans ce dossier : ceux du jeu sont dans %1. %2")
            .arg(nomDossier(dessous), autre);
    }
    return resume(s) + laissesDeCote(horsClasse);
}

}  // namespace suivi
