#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "suivi/lecture/classe.h"
#include "suivi/lecture/periode.h"

// The command line: the folder to open, the period, and the exports that need no window.
namespace suivi {

inline constexpr int sortieReussie = 0;
// A folder that cannot be read, a file not written, no screen for the window.
inline constexpr int sortieEchec = 1;
inline constexpr int sortieUsage = 2;  // a command line that cannot be understood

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

}  // namespace suivi
