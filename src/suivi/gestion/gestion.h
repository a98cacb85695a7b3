#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "progression/inscription.h"

// The teacher manages the class: registers a list, sets a level, renames, archives and brings
// back a pupil, starts a new school year. Every write goes through the game's own file layer,
// under the folder's lock and reservation, so that a game recording meanwhile loses nothing;
// nothing is ever deleted, and a move never replaces a file. The archive is the folder
// "Archives" beside the pupil folder, and the note the game reads of the moves and levels is
// beside it too. Every text is French, for the teacher.
namespace suivi {

inline constexpr int niveauMinimal = 1;
inline constexpr int niveauMaximal = 32;

// "le prénom est vide", …: why the game would not register the name.
QString raisonDuRefus(progression::RefusDuNom refus);

struct Inscription {
    enum class Issue {
        inscrit,
        dejaLa,    // a pupil of that name is already there: left as is, no refusal
        enDouble,  // given earlier in the same list: one pupil
        refuse,
    };
    QString nom;
    Issue issue = Issue::inscrit;
    QString raison;         // why it was refused
    QString memeSaufCasse;  // another pupil whose name differs from this one only by case
};

// What the teacher is told of one name of a list, in a sentence: "« Hugo » est inscrit.", "« a/b »
// n’est pas inscrit : …". And of the whole list: "2 élèves inscrits, 1 déjà là, 1 refusé.".
QString avisDInscription(const Inscription& inscription);
QString bilanDInscription(const std::vector<Inscription>& inscriptions);
bool unRefus(const std::vector<Inscription>& inscriptions);

// A reason from the file layer is a sentence already; one of the view's is a clause.
QString enPhrase(const QString& raison);

// What the teacher is told once a gesture is done, in the window and on the command line alike;
// `dossier` is the class's.
QString avisNiveauFixe(const QString& nom, int niveau);
QString avisRenomme(const QString& ancien, const QString& nouveau);
QString avisArchive(const QString& nom, const QString& dossier);
QString avisRevenu(const QString& nom);
// A file of the pupil folder that a new year leaves where it is.
QString avisPasUnEleve(const QString& fichier);

// Each name in order, as the game registers it: a new file at level 1. The pupil folder is made
// if it is not there yet.
std::vector<Inscription> inscrire(const QString& dossier, const QStringList& noms);

// The archive of the class in `dossier`: "Eleves/Archives" for "Eleves/BoulesKOVA1".
QString dossierDesArchives(const QString& dossier);

// What went wrong, in French; empty when it was done.
QString fixerNiveau(const QString& dossier, const QString& nom, int niveau);
QString renommer(const QString& dossier, const QString& ancien, const QString& nouveau);
QString archiver(const QString& dossier, const QString& nom);
// From `sousDossier` of the archive ("2026-2027"), or from the archive itself when empty.
QString desarchiver(const QString& dossier, const QString& nom, const QString& sousDossier = {});

struct NouvelleAnnee {
    QString annee;           // "2026-2027"
    QString dossier;         // where the class went
    bool sansSerie = false;  // no series in the class: the year is today's
    QStringList archives;    // the pupils moved
    QStringList gardes;      // kept in the class, as asked
    QStringList restes;      // files that are no pupil's progress, or links: they stay
    QStringList erreurs;     // pupils that could not be moved, with the reason
};

// The whole class, but the pupils `gardes`, into the archive's folder of the school year (from
// 1 September to 31 August) of the class's latest series.
NouvelleAnnee nouvelleAnnee(const QString& dossier, const QStringList& gardes,
                            const QDate& aujourdhui);

}  // namespace suivi
