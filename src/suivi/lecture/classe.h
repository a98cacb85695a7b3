#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "suivi/lecture/releve.h"

// The class as the pupil folder holds it: one file per pupil, read and never written.
namespace suivi {

// The installed game's data folder, below the user's data folder.
inline constexpr char dossierDonneesDuJeu[] = "boulier";

// Where the installed game keeps its pupils: its menu entry starts it in the user's data
// folder, and the game puts its pupils in Eleves/BoulesKOVA1 below where it starts.
QString dossierParDefaut();

// The pupil folder below `dossier` when `dossier` is one the game made above it: its
// `Eleves` folder, which a teacher backs up, or the installed game's own folder, where
// `Eleves` is. Empty for any other folder.
QString dossierDesElevesDessous(const QString& dossier);

// What the view tells when it opens `eleves`, found below the folder `choisi`.
QString avisDossierDessous(const QString& choisi, const QString& eleves);

// Alphabetical in French, without regard to case, accented letters beside plain ones.
bool avant(const QString& a, const QString& b);

// The class's order of pupils: by name as above, and two files whose names read the same (one
// in an old encoding) by their bytes.
bool avantDansLaClasse(const Eleve& a, const Eleve& b);

// Reads the folder again and rereads only the files that changed since the last reading. The
// game lists every entry that is not a directory as a pupil, hidden files and names that are not
// UTF-8 included; the view leaves out, and says, those that hold no pupil's progress at all.
class LecteurClasse {
public:
    explicit LecteurClasse(QString dossier) : dossier_(std::move(dossier)) {}

    const QString& dossier() const { return dossier_; }
    bool dossierExiste() const;
    // Why the last reading could not list the folder; empty when it could.
    const QString& erreur() const { return erreur_; }
    const std::vector<Eleve>& eleves() const { return eleves_; }
    // The entries that are no pupil's, each with why (`Eleve::horsClasse`), in the class's order.
    const std::vector<Eleve>& horsClasse() const { return horsClasse_; }

    // True when something changed since the last reading.
    bool relire();

private:
    QString dossier_;
    QString erreur_;
    std::vector<Eleve> eleves_;
    std::vector<Eleve> horsClasse_;
};

// One line for each entry left out: its name and why it is no pupil.
QStringList avisHorsClasse(const std::vector<Eleve>& horsClasse);

std::vector<Eleve> lireClasse(const QString& dossier);

}  // namespace suivi
