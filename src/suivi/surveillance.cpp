#include "suivi/surveillance.h"

#include <QDir>
#include <QFileInfo>

namespace suivi {
namespace {

// Long enough to gather the game's temporary file and its rename, short enough to feel
// immediate to a teacher watching the screen.
constexpr int delaiRegroupement = 150;

}  // namespace

Surveillance::Surveillance(QObject* parent) : QObject(parent) {
    delai_.setSingleShot(true);
    delai_.setInterval(delaiRegroupement);
    connect(&delai_, &QTimer::timeout, this, &Surveillance::changement);
    const auto relancer = [this] { delai_.start(); };
    connect(&observateur_, &QFileSystemWatcher::directoryChanged, this, relancer);
    connect(&observateur_, &QFileSystemWatcher::fileChanged, this, relancer);
}

void Surveillance::suivre(const QString& dossier, const QStringList& fichiers) {
    QString present = QDir::cleanPath(QFileInfo(dossier).absoluteFilePath());
    while (!QFileInfo(present).isDir() && present != QDir::rootPath()) {
        present = QFileInfo(present).path();
    }
    QStringList chemins{present};
    if (present == QDir::cleanPath(QFileInfo(dossier).absoluteFilePath())) {
        for (const QString& fichier : fichiers) {
            chemins << QDir(present).filePath(fichier);
        }
    }
    // A file replaced by a rename is no longer the one watched: watch every path anew.
    const QStringList anciens = observateur_.files() + observateur_.directories();
    if (!anciens.isEmpty()) {
        observateur_.removePaths(anciens);
    }
    observateur_.addPaths(chemins);
}

}  // namespace suivi
