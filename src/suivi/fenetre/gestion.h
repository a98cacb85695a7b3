#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "suivi/fenetre/choix_annee.h"

class QAction;
class QMenu;

namespace suivi {

class FenetreSuivi;

// The teacher manages the class from the window's "Élèves" menu: registers a list, sets the
// chosen pupil's level, renames or archives them, brings a pupil back from the archive, shows
// the archive read only, starts a new school year. Every move is confirmed first; every
// refusal is said with its reason. A window without it (the archive's) only reads.
class GestionDeLaClasse : public QObject {
    Q_OBJECT

public:
    explicit GestionDeLaClasse(FenetreSuivi& fenetre);

    // Each action as the menu runs it, dialogs included.
    void inscrireUneListe();
    void changerLeNiveau();
    void renommerLEleve();
    void archiverLEleve();
    void ramenerUnEleve();
    void nouvelleAnnee();

    // The same once the teacher has chosen: what the dialogs lead to. Each says what it did
    // on the status line, or why not in a box; true when it was done.
    bool inscrireDepuis(const QString& liste);
    bool fixerLeNiveau(const QString& nom, int niveau);
    bool renommerEn(const QString& nom, const QString& nouveau);
    bool archiverEleve(const QString& nom);
    bool ramener(const QString& nom, const QString& sousDossier);
    bool nouvelleAnneeEnGardant(const QStringList& gardes);
    // A window of its own on the archive's folder `sousDossier` ("" for the pupils who left,
    // "2026-2027" for a year), which only reads.
    FenetreSuivi* montrerArchive(const QString& sousDossier);

    QMenu* menu() const { return menu_; }
    ChoixAnnee* choixAnnee() const { return choixAnnee_; }
    // The archive's folders that hold pupils: "" first when pupils who left are there, then
    // each school year.
    QStringList sousDossiersDesArchives() const;

private:
    void preparerMenu();
    void preparerArchives();
    void annoncer(const QString& message);
    void refuser(const QString& titre, const QString& raison);
    bool confirmer(const QString& titre, const QString& question, const QString& oui);
    static QString chemin(const QString& dossier);

    FenetreSuivi& fenetre_;
    QMenu* menu_;
    QMenu* archives_;
    QList<QAction*> actionsEleve_;  // what needs a pupil chosen
    QPointer<ChoixAnnee> choixAnnee_;
};

}  // namespace suivi
