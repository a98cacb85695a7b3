/*
 * Builds the French sentences that tell the outcome of each management move, kept in one place so
 * that the window and the command line can say the same thing. The functions only turn names,
 * reasons and outcomes into text: they change no file and hold no state. bilanDInscription and
 * unRefus take a whole list's results, the others a single fact.
 */
#include <QDir>
#include <algorithm>

#include "suivi/gestion/gestion.h"
#include "suivi/lecture/texte.h"

namespace suivi {

// Adds the full stop only when it is missing, so a reason that is already a sentence doesn't end
// with two.
QString enPhrase(const QString& raison) {
    return raison.endsWith(QLatin1Char('.')) ? raison : raison + QLatin1Char('.');
}

QString avisNiveauFixe(const QString& nom, int niveau) {
    return QStringLiteral("%1 jouera désormais au niveau %2.").arg(guillemets(nom)).arg(niveau);
}

// Both names go into a single arg call, which fills the places in one pass: a "%2" inside the
// first name stays as it is.
QString avisRenomme(const QString& ancien, const QString& nouveau) {
    return QStringLiteral("%1 s’appelle maintenant %2.")
        .arg(guillemets(ancien), guillemets(nouveau));
}

QString avisArchive(const QString& nom, const QString& dossier) {
    return QStringLiteral("%1 est rangé dans les archives, %2.")
        .arg(guillemets(nom), guillemets(QDir::toNativeSeparators(dossierDesArchives(dossier))));
}

QString avisRevenu(const QString& nom) {
    return QStringLiteral("%1 revient dans la classe.").arg(guillemets(nom));
}

QString avisPasUnEleve(const QString& fichier) {
    return QStringLiteral(
               "%1 n’est pas le fichier de progrès d’un élève : il reste dans le dossier des "
               "élèves.")
        .arg(guillemets(fichier));
}

QString avisDInscription(const Inscription& inscription) {
    const QString nom = guillemets(inscription.nom);
    switch (inscription.issue) {
        case Inscription::Issue::inscrit:
            return QStringLiteral("%1 est inscrit.").arg(nom);
        case Inscription::Issue::dejaLa:
            return QStringLiteral("%1 est déjà inscrit : son fichier reste tel quel.").arg(nom);
        case Inscription::Issue::enDouble:
            return QStringLiteral("%1 est plusieurs fois dans la liste : c’est un seul élève.")
                .arg(nom);
        case Inscription::Issue::refuse:
            return QStringLiteral("%1 n’est pas inscrit : %2")
                .arg(nom, enPhrase(inscription.raison));
    }
    // Reached only by a value outside the four outcomes; a new outcome needs its own case above,
    // or its notice is empty.
    return {};
}

// Repeated names are left out of the tally, so its three figures can add up to less than the size
// of the list.
QString bilanDInscription(const std::vector<Inscription>& inscriptions) {
    const auto combien = [&](Inscription::Issue issue) {
        return std::count_if(inscriptions.begin(), inscriptions.end(),
                             [&](const Inscription& i) { return i.issue == issue; });
    };
    const qint64 inscrits = combien(Inscription::Issue::inscrit);
    const qint64 refuses = combien(Inscription::Issue::refuse);
    // French takes the plural from two on: 0 and 1 give "inscrit", 2 gives "inscrits".
    const auto accord = [](qint64 nombre) { return nombre > 1 ? QStringLiteral("s") : QString(); };
    return QStringLiteral("%1 inscrit%2, %3 déjà là, %4 refusé%5.")
        .arg(pluriel(inscrits, QStringLiteral("élève")), accord(inscrits),
             QString::number(combien(Inscription::Issue::dejaLa)), QString::number(refuses),
             accord(refuses));
}

// False for an empty list, so enrolling no one is not a failure.
bool unRefus(const std::vector<Inscription>& inscriptions) {
    return std::any_of(inscriptions.begin(), inscriptions.end(),
                       [](const Inscription& i) { return i.issue == Inscription::Issue::refuse; });
}

}  // namespace suivi
