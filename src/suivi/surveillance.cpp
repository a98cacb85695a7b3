#include "suivi/surveillance.h"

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
    chemins_ = chemins;
    empreinte_ = empreinte();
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

// Each path's file, size and change time: a rename over a file gives it another inode.
QByteArray Surveillance::empreinte() const {
    QByteArray resultat;
    for (const QString& chemin : chemins_) {
        struct stat etat {};
        if (::stat(QFile::encodeName(chemin).constData(), &etat) == 0) {
            resultat += QByteArray::number(static_cast<qulonglong>(etat.st_ino)) + ' ' +
                        QByteArray::number(static_cast<qlonglong>(etat.st_size)) + ' ' +
                        QByteArray::number(static_cast<qlonglong>(etat.st_mtim.tv_sec)) + '.' +
                        QByteArray::number(static_cast<qlonglong>(etat.st_mtim.tv_nsec));
        }
        resultat += '\n';
    }
    return resultat;
}

void Surveillance::relever() {
    QByteArray maintenant = empreinte();
    if (maintenant != empreinte_) {
        empreinte_ = std::move(maintenant);
        delai_.start();
    }
}

}  // namespace suivi
