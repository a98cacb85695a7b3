/*
 * Runs the class management gestures of a command line, one after another in the order given. Each
 * one calls the management functions on the pupil folder and adds its notice to sortie or its
 * reason to erreurs; nothing is printed here. A failure doesn't stop the gestures that follow, but
 * it makes the final exit code sortieEchec. Enrolling a list and starting a year write their own
 * reports, while the single-pupil gestures share the ending of the loop.
 */
#include <QDir>

#include "suivi/commande.h"
#include "suivi/gestion/gestion.h"
#include "suivi/gestion/liste.h"
#include "suivi/lecture/texte.h"

namespace suivi {
namespace {

bool inscrireListe(const QString& liste, const QString& dossier, QString* sortie,
                   QString* erreurs) {
    // The whole list is read first: if that fails, no pupil is enrolled.
    const ListeDeNoms lue = lireFichierListe(liste);
    if (!lue.erreur.isEmpty()) {
        *erreurs += lue.erreur + QLatin1Char('\n');
        return false;
    }
    const std::vector<Inscription> inscriptions = inscrire(dossier, lue.noms);
    for (const Inscription& i : inscriptions) {
        // Refusals go to erreurs and the other outcomes to sortie, so a list accepted in part
        // writes to both. The closing tally goes to sortie in either case.
        QString* vers = i.issue == Inscription::Issue::refuse ? erreurs : sortie;
        *vers += avisDInscription(i);
        // Warns of a likely typing slip, such as "léo" enrolled beside "Léo". A repeated or
        // refused name gets no such remark.
        if (!i.memeSaufCasse.isEmpty() && i.issue != Inscription::Issue::enDouble &&
            i.issue != Inscription::Issue::refuse) {
            *vers += QStringLiteral(" Ce nom ne diffère de %1 que par les majuscules.")
                         .arg(guillemets(i.memeSaufCasse));
        }
        *vers += QLatin1Char('\n');
    }
    *sortie += bilanDInscription(inscriptions) + QLatin1Char('\n');
    return !unRefus(inscriptions);
}

bool nouvelleAnneeDe(const QString& dossier, const QDate& aujourdhui, QString* sortie,
                     QString* erreurs) {
    // The empty list means that no pupil is kept: unlike the window's dialog, the command sends
    // the whole class to the archive.
    const NouvelleAnnee a = nouvelleAnnee(dossier, {}, aujourdhui);
    for (const QString& reste : a.restes) {
        *sortie += avisPasUnEleve(reste) + QLatin1Char('\n');
    }
    for (const QString& erreur : a.erreurs) {
        *erreurs += erreur + QLatin1Char('\n');
    }
    // The summary depends on the year having started, not on the absence of errors: both can be
    // reported in one run.
    if (!a.annee.isEmpty()) {
        *sortie +=
            QStringLiteral("Nouvelle année : %1 dans %2 (année scolaire %3, %4).\n")
                .arg(accorde(a.archives.size(), QStringLiteral("élève"), QStringLiteral("rangé")),
                     guillemets(QDir::toNativeSeparators(a.dossier)), a.annee,
                     a.sansSerie ? QStringLiteral("celle d’aujourd’hui : aucune série "
                                                  "n’a été jouée")
                                 : QStringLiteral("celle de la dernière série jouée"));
    }
    // Files left in place are reported but don't count as a failure.
    return a.erreurs.isEmpty();
}

}  // namespace

int gerer(const Commande& commande, const QString& dossier, const QDate& aujourdhui,
          QString* sortie, QString* erreurs) {
    bool toutFait = true;
    for (const Geste& g : commande.gestes) {
        QString erreur;
        QString fait;
        switch (g.sorte) {
            case Geste::Sorte::inscrire:
                // The call stands to the left of && so that it runs even after an earlier failure;
                // the other way round, it would be skipped. continue moves on to the next gesture,
                // past the shared ending.
                toutFait = inscrireListe(g.nom, dossier, sortie, erreurs) && toutFait;
                continue;
            case Geste::Sorte::nouvelleAnnee:
                toutFait = nouvelleAnneeDe(dossier, aujourdhui, sortie, erreurs) && toutFait;
                continue;
            case Geste::Sorte::niveau:
                // fait is written before the outcome is known and used only if erreur stays empty.
                erreur = fixerNiveau(dossier, g.nom, g.niveau);
                fait = avisNiveauFixe(g.nom, g.niveau);
                break;
            case Geste::Sorte::renommer:
                erreur = renommer(dossier, g.nom, g.nouveau);
                fait = avisRenomme(g.nom, g.nouveau);
                break;
            case Geste::Sorte::archiver:
                erreur = archiver(dossier, g.nom);
                fait = avisArchive(g.nom, dossier);
                break;
            case Geste::Sorte::desarchiver:
                // "2026-2027/Léo": a pupil of a past year's archive.
                if (const QStringList parties = g.nom.split(QLatin1Char('/'));
                    parties.size() == 2 && !parties[0].isEmpty()) {
                    erreur = desarchiver(dossier, parties[1], parties[0]);
                } else {
                    // Anything but two parts with a year in front is taken whole: "Léo", but also
                    // "/Léo" or a name with two slashes.
                    erreur = desarchiver(dossier, g.nom);
                }
                fait = avisRevenu(g.nom);
                break;
        }
        if (erreur.isEmpty()) {
            *sortie += fait + QLatin1Char('\n');
        } else {
            *erreurs += QStringLiteral("%1 : %2\n").arg(guillemets(g.nom), enPhrase(erreur));
            toutFait = false;
        }
    }
    return toutFait ? sortieReussie : sortieEchec;
}

}  // namespace suivi
