#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace suivi {

// Tells when the pupil folder may have changed: a file added, removed, renamed over (the
// game's safe rewrite) or written in place. Bursts of events are gathered into one signal.
class Surveillance : public QObject {
    Q_OBJECT

public:
    explicit Surveillance(QObject* parent = nullptr);

    // The folder and its pupils' files; a folder that does not exist yet is waited for by
    // watching the nearest folder above it that does.
    void suivre(const QString& dossier, const QStringList& fichiers);

signals:
    void changement();

private:
    QFileSystemWatcher observateur_;
    QTimer delai_;
};

}  // namespace suivi
