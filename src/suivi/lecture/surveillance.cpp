#include "suivi/lecture/surveillance.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace suivi {
namespace {

// Long enough to gather the game's temporary file and its rename, short enough to feel
// immediate to a teacher watching the screen.
constexpr int delaiRegroupement = 150;
// The system tells only of this computer's writes: another computer's rewrite on a shared
// folder shows in the files' identities and times, looked at twice a second.
constexpr int periodeReleve = 500;

}  // namespace

Surveillance::Surveillance(QObject* parent, Notifications notifications)
    : QObject(parent), notifications_(notifications == Notifications::Systeme) {
    delai_.setSingleShot(true);
    delai_.setInterval(delaiRegroupement);
    connect(&delai_, &QTimer::timeout, this, &Surveillance::changement);
    const auto relancer = [this] { delai_.start(); };
    connect(&observateur_, &QFileSystemWatcher::directoryChanged, this, relancer);
    connect(&observateur_, &QFileSystemWatcher::fileChanged, this, relancer);
    releve_.setInterval(periodeReleve);
    connect(&releve_, &QTimer::timeout, this, &Surveillance::relever);
    releve_.start();
}

void Surveillance::suivre(const QString& dossier, const std::vector<QByteArray>& fichiers) {
    const QString voulu = QDir::cleanPath(QFileInfo(dossier).absoluteFilePath());
    QString present = voulu;
    while (!QFileInfo(present).isDir() && present != QDir::rootPath()) {
        present = QFileInfo(present).path();
    }
    chemins_ = {QFile::encodeName(present)};
    if (present == voulu) {
        for (const QByteArray& fichier : fichiers) {
            chemins_.push_back(chemins_.front() + '/' + fichier);
        }
    }
    etats_.clear();
    QStringList chemins;
    for (const QByteArray& chemin : chemins_) {
        etats_.push_back(etat(chemin));
        chemins << QFile::decodeName(chemin);
    }
    if (!notifications_) {
        return;
    }
    // A file replaced by a rename is no longer the one watched: watch every path anew.
    const QStringList anciens = observateur_.files() + observateur_.directories();
    if (!anciens.isEmpty()) {
        observateur_.removePaths(anciens);
    }
    observateur_.addPaths(chemins);
}

Surveillance::Etat Surveillance::etat(const QByteArray& chemin) {
    struct stat infos {};
    if (::stat(chemin.constData(), &infos) != 0) {
        return {};
    }
    return {infos.st_ino, infos.st_size, infos.st_mtim.tv_sec, infos.st_mtim.tv_nsec};
}

// One stat per path, nothing more, twice a second.
void Surveillance::relever() {
    bool change = false;
    for (std::size_t i = 0; i < chemins_.size(); ++i) {
        const Etat maintenant = etat(chemins_[i]);
        if (maintenant != etats_[i]) {
            etats_[i] = maintenant;
            change = true;
        }
    }
    if (change) {
        delai_.start();
    }
}

}  // namespace suivi
