/*
 * Carries out the teacher's gestures on one existing pupil: setting a level, renaming, archiving
 * and bringing back. Each one resolves the class's places, checks the pupil's file, locks, makes
 * the change and then writes it in the note; when the note fails, the change is taken back. The
 * three moves differ only in the paths they build and share one routine for the rest. Failures
 * come back as French text and success as an empty string, exceptions from the file layer being
 * turned into text here.
 */
#include <cerrno>
#include <exception>
#include <optional>

#include <QDir>

#include "fichiers/error.h"
#include "fichiers/files.h"
#include "fichiers/lock.h"
#include "progression/deplacements.h"
#include "progression/format.h"
#include "progression/raisons.h"
#include "suivi/gestion/gestion.h"
#include "suivi/gestion/lieux.h"
#include "suivi/lecture/texte.h"

namespace suivi {
namespace {

using gestion::chemin;
using gestion::Lieux;

// Moves the pupil's file `de` to `vers` under the locks of both folders, then notes it; a move
// that cannot be noted is undone, so that no game follows a move that is not there.
QString deplacer(const Lieux& lieux, const std::filesystem::path& de,
                 const std::filesystem::path& vers, const QString& nom) {
    // Checked once before anything is made or locked, so that a mistyped name leaves no new folder
    // behind.
    if (const QString refus = gestion::refusDuFichier(de, nom); !refus.isEmpty()) {
        return refus;
    }
    try {
        std::error_code e;
        // A first archiving finds no archive folder yet, so it is made before its lock is taken
        // and the file moved into it.
        std::filesystem::create_directories(vers.parent_path(), e);
        const std::string eleve = de.filename().string();
        const fichier::Verrou depart(de.parent_path(), eleve);
        // A rename stays in one folder, where `depart` already covers both ends; the second lock
        // is taken only when the folders differ.
        std::optional<fichier::Verrou> arrivee;
        if (vers.parent_path() != de.parent_path()) {
            arrivee.emplace(vers.parent_path(), eleve);
        }
        // The file may have gone or become something else between the first check and the lock, so
        // only this second answer counts.
        if (const QString refus = gestion::refusDuFichier(de, nom); !refus.isEmpty()) {
            return refus;
        }
        depart.verifier();
        if (const int erreur = gestion::deplacerSansRemplacer(de, vers)) {
            return gestion::raisonDuDeplacement(erreur, vers);
        }
        // An inner try of its own, because only a failure after the move has something to undo.
        try {
            gestion::noter(
                lieux, {progression::ligneDeplacement(gestion::maintenant(), lieux.dansLaNote(de),
                                                      lieux.dansLaNote(vers))});
        } catch (const std::exception& erreur) {
            // The way back does not replace either: a file that has taken the old name meanwhile
            // is not overwritten.
            gestion::deplacerSansRemplacer(vers, de);
            return QString::fromUtf8(erreur.what());
        }
    } catch (const std::exception& erreur) {
        return QString::fromUtf8(erreur.what());
    }
    return {};
}

// The game's rule for a new name. The refusal is a bare clause, so the name, the colon and the
// full stop are added here.
QString nomRefuse(const QString& nom) {
    if (const auto refus = progression::refusDuNom(nom.toStdString())) {
        return QStringLiteral("%1 : %2.").arg(guillemets(nom), raisonDuRefus(*refus));
    }
    return {};
}

}  // namespace

// Gives an empty string when the class folder does not exist; the reason is dropped.
QString dossierDesArchives(const QString& dossier) {
    QString erreur;
    const auto l = gestion::lieux(dossier, &erreur);
    return l ? gestion::texte(l->archives) : QString();
}

// Levels 0 and 33 are refused before the disk is touched.
QString fixerNiveau(const QString& dossier, const QString& nom, int niveau) {
    if (niveau < niveauMinimal || niveau > niveauMaximal) {
        return QStringLiteral("le niveau va de %1 à %2.").arg(niveauMinimal).arg(niveauMaximal);
    }
    QString erreur;
    const auto l = gestion::lieux(dossier, &erreur);
    if (!l) {
        return erreur;
    }
    const std::filesystem::path fichierEleve = l->eleves / chemin(nom);
    if (const QString refus = gestion::refusDuFichier(fichierEleve, nom); !refus.isEmpty()) {
        return refus;
    }
    try {
        const fichier::Verrou verrou(l->eleves, fichierEleve.filename().string());
        // The file's identity is taken with its content, so that a later change by a program that
        // ignores the lock can be noticed.
        fichier::Identite lu;
        const std::optional<std::string> contenu =
            fichier::lireSiPresent(fichierEleve, nullptr, &lu, true);
        if (!contenu) {
            return gestion::refusDuFichier(fichierEleve, nom);
        }
        if (!progression::fichierDeProgression(*contenu)) {
            return QStringLiteral(
                       "%1 n’est pas un fichier de progrès : sa deuxième ligne n’est "
                       "pas un niveau. Rien n’y a été écrit.")
                .arg(guillemets(nom));
        }
        const std::vector<std::string> lignes =
            progression::lignesReecrites(niveau, progression::lignes(*contenu), {});
        // Captures `lu` by reference: each call compares the file with the identity held there at
        // that moment, and throws if they differ.
        const auto remplacerSiInchange = [&](const std::string& nouveau) {
            fichier::remplacer(fichierEleve, nouveau, [&] {
                verrou.verifier();
                if (!(fichier::identiteActuelle(fichierEleve) == lu)) {
                    throw fichier::Erreur("Le fichier « " + fichierEleve.filename().string() +
                                          " » a changé pendant son écriture : rien n'y a été "
                                          "écrit ; recommencez.");
                }
            });
        };
        remplacerSiInchange(progression::contenu(lignes));
        // Under the same lock, so that a game sees the level and its note together. A level
        // that cannot be noted is taken back: a game would otherwise raise it again.
        try {
            gestion::noter(*l, {progression::ligneNiveau(gestion::maintenant(),
                                                         l->dansLaNote(fichierEleve), niveau)});
        } catch (const std::exception&) {
            // `lu` still describes the file from before the first rewrite. Without this refresh
            // the restore would take our own write for someone else's change and refuse.
            lu = fichier::identiteActuelle(fichierEleve);
            remplacerSiInchange(*contenu);
            throw;
        }
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Only the new name must satisfy the game's rule; the old one has only to designate a plain file
// of the folder.
QString renommer(const QString& dossier, const QString& ancien, const QString& nouveau) {
    if (const QString refus = nomRefuse(nouveau); !refus.isEmpty()) {
        return refus;
    }
    QString erreur;
    const auto l = gestion::lieux(dossier, &erreur);
    if (!l) {
        return erreur;
    }
    return deplacer(*l, l->eleves / chemin(ancien), l->eleves / chemin(nouveau), ancien);
}

QString archiver(const QString& dossier, const QString& nom) {
    QString erreur;
    const auto l = gestion::lieux(dossier, &erreur);
    if (!l) {
        return erreur;
    }
    return deplacer(*l, l->eleves / chemin(nom), l->archives / chemin(nom), nom);
}

QString desarchiver(const QString& dossier, const QString& nom, const QString& sousDossier) {
    QString erreur;
    const auto l = gestion::lieux(dossier, &erreur);
    if (!l) {
        return erreur;
    }
    std::filesystem::path archive = l->archives;
    if (!sousDossier.isEmpty()) {
        // The subfolder is checked here because the later check of the pupil's file looks at its
        // last name only, not at the folders above it.
        if (!progression::nomFichierSimple(sousDossier.toStdString())) {
            return QStringLiteral("%1 n’est pas un dossier des archives.")
                .arg(guillemets(sousDossier));
        }
        archive /= chemin(sousDossier);
    }
    // If a pupil of that name has been registered again since, the move is refused and both files
    // stay.
    return deplacer(*l, archive / chemin(nom), l->eleves / chemin(nom), nom);
}

}  // namespace suivi
