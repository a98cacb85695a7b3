#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "suivi/lecture/classe.h"
#include "suivi/lecture/periode.h"

// The command line: the folder to open, the period, and the exports that need no window.
namespace suivi {

inline constexpr int sortieReussie = 0;
// A folder that cannot be read, a file not written, no screen for the window.
inline constexpr int sortieEchec = 1;
inline constexpr int sortieUsage = 2;  // a command line that cannot be understood

// One of the teacher's changes to the class, in the order the command line gives them.
struct Geste {
    enum class Sorte { inscrire, niveau, renommer, archiver, desarchiver, nouvelleAnnee };
    Sorte sorte = Sorte::inscrire;
    QString nom;      // the list's file for inscrire; the pupil otherwise
    QString nouveau;  // renommer's new name
    int niveau = 0;
};

struct Commande {
    bool aide = false;
    bool version = false;
    std::optional<QString> dossier;
    // The files to write, "-" for the standard output; empty when not asked for.
    QString series;        // --csv: every series of the period
    QString tableau;       // --table-csv: the class table
    QString pdf;           // --pdf: the class report
    QString fiches;        // --fiches: the folder of the families' sheets, one PDF a pupil
    QString deuxPeriodes;  // --deux-periodes: the two periods side by side (PDF)
    std::optional<Periode> premiere;  // --premiere, for --deux-periodes
    std::optional<Periode> seconde;   // --seconde
    QString classe;  // --classe: the class's name for this run; empty when not given
    Periode periode;
    std::vector<Geste> gestes;

    bool gere() const { return !gestes.empty(); }
    bool exporte() const {
        return !series.isEmpty() || !tableau.isEmpty() || !pdf.isEmpty() || !fiches.isEmpty() ||
               !deuxPeriodes.isEmpty();
    }
};

struct Analyse {
    Commande commande;
    QString erreur;    // in French; empty when the command line is understood
    QStringList avis;  // what the command line was taken to mean, to be said; in French
};

// The arguments without the program's name.
Analyse analyser(const QStringList& arguments);

QString texteAide();
QString texteVersion();

// Writes every export asked for, from the class of `dossier` over the command's period: into
// its file, or onto `sortie` for "-". The failures are told in `erreurs`, one a line, in
// French. Returns the exit code.
int exporter(const Commande& commande, const QString& dossier, const QDate& aujourdhui,
             QByteArray* sortie, QString* erreurs);
// The same from a class already read.
int exporter(const Commande& commande, const LecteurClasse& lecteur, const QDate& aujourdhui,
             QByteArray* sortie, QString* erreurs);

// Makes the command's changes to the class of `dossier`, in order, and says on `sortie` what
// was done and on `erreurs` what was refused and why, in French. Returns 1 if anything was
// refused, 0 otherwise.
int gerer(const Commande& commande, const QString& dossier, const QDate& aujourdhui,
          QString* sortie, QString* erreurs);

}  // namespace suivi
