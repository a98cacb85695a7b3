#include "suivi/classe.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <algorithm>
#include <map>

#include "progression/dossier.h"

namespace suivi {
namespace {

// A pupil's file holds some hundreds of kilobytes after years of play; a far larger file is
// no pupil's and is not loaded into memory.
constexpr qint64 tailleMaximale = 64 * 1024 * 1024;

QString erreurOuverture(const QFile& fichier) {
    if (fichier.error() == QFileDevice::PermissionsError) {
        return QStringLiteral("lecture refusée par le système");
    }
    return QStringLiteral("le fichier ne peut pas être ouvert");
}

Eleve lireEleve(const QFileInfo& info) {
    Eleve eleve;
    eleve.nom = info.fileName();
    eleve.taille = info.size();
    eleve.modifie = info.lastModified();
    if (!info.exists()) {
        eleve.erreur = QStringLiteral("lien vers un fichier qui n’existe pas");
        return eleve;
    }
    // Opening a pipe or a device would wait for a writer, or never end.
    if (!info.isFile()) {
        eleve.erreur = QStringLiteral("ce n’est pas un fichier ordinaire");
        return eleve;
    }
    if (info.size() > tailleMaximale) {
        eleve.erreur = QStringLiteral("fichier bien trop gros pour être celui d’un élève");
        return eleve;
    }
    QFile fichier(info.filePath());
    if (!fichier.open(QIODevice::ReadOnly)) {
        eleve.erreur = erreurOuverture(fichier);
        return eleve;
    }
    const QByteArray contenu = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError) {
        eleve.erreur = QStringLiteral("la lecture du fichier a échoué");
        return eleve;
    }
    eleve.releve = progression::lireReleve(
        std::string_view(contenu.constData(), static_cast<std::size_t>(contenu.size())));
    return eleve;
}

QFileInfoList entreesEleves(const QString& dossier) {
    QFileInfoList entrees = QDir(dossier).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    erase_if(entrees, [](const QFileInfo& entree) {
        return entree.isDir() || fichierTemporaireDuJeu(entree.fileName());
    });
    return entrees;
}

}  // namespace

QString dossierParDefaut() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/boulier/Eleves/BoulesKOVA1");
}

bool fichierTemporaireDuJeu(const QString& nom) {
    return progression::fichierDuJeu(nom.toStdString());
}

bool avant(const QString& a, const QString& b) {
    static const QCollator ordre = [] {
        QCollator collator{QLocale(QLocale::French, QLocale::France)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        return collator;
    }();
    const int comparaison = ordre.compare(a, b);
    return comparaison != 0 ? comparaison < 0 : a < b;
}

std::vector<Eleve> lireClasse(const QString& dossier) {
    LecteurClasse lecteur(dossier);
    lecteur.relire();
    return lecteur.eleves();
}

bool LecteurClasse::dossierExiste() const {
    return QFileInfo(dossier_).isDir();
}

bool LecteurClasse::relire() {
    std::map<QString, std::size_t> connus;
    for (std::size_t i = 0; i < eleves_.size(); ++i) {
        connus.emplace(eleves_[i].nom, i);
    }
    bool change = false;
    std::vector<Eleve> lus;
    for (const QFileInfo& info : entreesEleves(dossier_)) {
        const auto connu = connus.find(info.fileName());
        if (connu != connus.end()) {
            Eleve& ancien = eleves_[connu->second];
            if (ancien.erreur.isEmpty() && ancien.taille == info.size() &&
                ancien.modifie == info.lastModified()) {
                lus.push_back(std::move(ancien));
                continue;
            }
        }
        lus.push_back(lireEleve(info));
        change = true;
    }
    change = change || lus.size() != eleves_.size();
    std::sort(lus.begin(), lus.end(),
              [](const Eleve& a, const Eleve& b) { return avant(a.nom, b.nom); });
    eleves_ = std::move(lus);
    return change;
}

}  // namespace suivi
