/*
 * Finds a class's name from its pupil folder: the one the teacher gave, kept in the settings as an
 * array of folder and name pairs, or else one drawn from the path. Folders are put in the same
 * absolute form before they are stored or looked up. A renaming reads the whole array, changes it
 * in memory and writes it all back.
 */
#include "suivi/lecture/nom_classe.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <utility>
#include <vector>

#include "progression/dossier.h"
#include "suivi/lecture/classe.h"

namespace suivi {
namespace {

const QString groupe = QStringLiteral("classes");
const QString cleDossier = QStringLiteral("dossier");
const QString cleNom = QStringLiteral("nom");

// Symbolic links are not resolved: a folder reached through a link counts as another folder.
QString chemin(const QString& dossier) {
    return QDir::cleanPath(QFileInfo(dossier).absoluteFilePath());
}

using Noms = std::vector<std::pair<QString, QString>>;

Noms lire(QSettings& reglages) {
    Noms noms;
    const int nombre = reglages.beginReadArray(groupe);
    for (int i = 0; i < nombre; ++i) {
        reglages.setArrayIndex(i);
        noms.emplace_back(reglages.value(cleDossier).toString(), reglages.value(cleNom).toString());
    }
    reglages.endArray();
    return noms;
}

}  // namespace

QString nomClasseParDefaut(const QString& dossier) {
    QStringList parties = chemin(dossier).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList duJeu =
        QString::fromUtf8(progression::dossierDesEleves).split(QLatin1Char('/'));
    // The game's own folders say nothing of the class: the pupil folder and "Eleves" above it.
    if (parties.size() >= duJeu.size() && parties.mid(parties.size() - duJeu.size()) == duJeu) {
        parties.resize(parties.size() - duJeu.size());
    } else if (!parties.isEmpty() && parties.last() == duJeu.last()) {
        // The last name alone, without the one expected above it: CP-A/BoulesKOVA1 gives CP-A.
        parties.removeLast();
    }
    // The root folder has no parts and ends here too.
    if (parties.isEmpty() || parties.last() == QLatin1String(dossierDonneesDuJeu)) {
        return QString::fromUtf8(nomSansDossier);
    }
    return parties.last();
}

QString NomsDesClasses::nom(const QString& dossier) const {
    if (reglages_ != nullptr) {
        for (const auto& [d, nom] : lire(*reglages_)) {
            if (d == chemin(dossier) && !nom.isEmpty()) {
                return nom;
            }
        }
    }
    return nomClasseParDefaut(dossier);
}

void NomsDesClasses::renommer(const QString& dossier, const QString& nom) {
    if (reglages_ == nullptr) {
        return;
    }
    Noms noms = lire(*reglages_);
    // The old entry goes in every case, which keeps one entry at most per folder. An empty name,
    // or one equal to the default, is then not stored, and nom falls back on the path.
    std::erase_if(noms, [&](const auto& n) { return n.first == chemin(dossier); });
    const QString donne = nom.simplified();
    if (!donne.isEmpty() && donne != nomClasseParDefaut(dossier)) {
        noms.emplace_back(chemin(dossier), donne);
    }
    // Writing a shorter array over a longer one would leave the extra entries' keys in the
    // settings, so the group is emptied first.
    reglages_->remove(groupe);
    reglages_->beginWriteArray(groupe, static_cast<int>(noms.size()));
    for (std::size_t i = 0; i < noms.size(); ++i) {
        reglages_->setArrayIndex(static_cast<int>(i));
        reglages_->setValue(cleDossier, noms[i].first);
        reglages_->setValue(cleNom, noms[i].second);
    }
    reglages_->endArray();
    reglages_->sync();
}

}  // namespace suivi
