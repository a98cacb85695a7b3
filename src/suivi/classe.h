#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "progression/lecture.h"

// The class as the pupil folder holds it: one file per pupil, read and never written.
namespace suivi {

struct Eleve {
    QString nom;
    progression::Releve releve;
    qint64 taille = 0;
    QDateTime modifie;
    QString erreur;  // why the file could not be read; empty when it was
};

// Where the installed game keeps its pupils: its menu entry starts it in the user's data
// folder, and the game puts its pupils in Eleves/BoulesKOVA1 below where it starts.
QString dossierParDefaut();

// The game writes a file beside the old one under such a name, then renames it over.
bool fichierTemporaireDuJeu(const QString& nom);

// Alphabetical in French, without regard to case, accented letters beside plain ones.
bool avant(const QString& a, const QString& b);

// Every entry of the folder that is not a directory is a pupil, hidden files included.
std::vector<Eleve> lireClasse(const QString& dossier);

// Reads the folder again and rereads only the files that changed since the last reading.
class LecteurClasse {
public:
    explicit LecteurClasse(QString dossier) : dossier_(std::move(dossier)) {}

    const QString& dossier() const { return dossier_; }
    bool dossierExiste() const;
    const std::vector<Eleve>& eleves() const { return eleves_; }

    // True when something changed since the last reading.
    bool relire();

private:
    QString dossier_;
    std::vector<Eleve> eleves_;
};

}  // namespace suivi
