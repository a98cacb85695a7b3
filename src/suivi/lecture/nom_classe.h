#pragma once

#include <QString>

class QSettings;

// The class's name: on the window's title, the report, the pupils' pages and the exports'
// names. The game gives every class's pupil folder the same name, which names no class.
namespace suivi {

inline constexpr char nomSansDossier[] = "Ma classe";

// The folder that holds the game's "Eleves" folder ("CP-A" for
// /srv/boulier/CP-A/Eleves/BoulesKOVA1), or the folder itself when it is not the game's;
// "Ma classe" where that is the game's own data folder.
QString nomClasseParDefaut(const QString& dossier);

// The names a teacher gave, one per pupil folder, in the view's own settings and never in the
// pupil folder, where every file is a pupil.
class NomsDesClasses {
public:
    // Without settings, nothing is kept from one run to the next.
    explicit NomsDesClasses(QSettings* reglages) : reglages_(reglages) {}

    QString nom(const QString& dossier) const;
    // An empty name gives the folder its default name back.
    void renommer(const QString& dossier, const QString& nom);

private:
    QSettings* reglages_;
};

}  // namespace suivi
