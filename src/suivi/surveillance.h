#pragma once

#include <QByteArray>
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
    // Without the system's notifications, only the periodic look at the files tells: what a
    // network share shows of another computer's writes.
    enum class Notifications { Systeme, Aucune };
    explicit Surveillance(QObject* parent = nullptr,
                          Notifications notifications = Notifications::Systeme);

    // The folder and its pupils' files; a folder that does not exist yet is waited for by
    // watching the nearest folder above it that does.
    void suivre(const QString& dossier, const QStringList& fichiers);

signals:
    void changement();

private:
    QByteArray empreinte() const;
    void relever();

    QFileSystemWatcher observateur_;
    QTimer delai_;
    QTimer releve_;
    QStringList chemins_;
    QByteArray empreinte_;
    bool notifications_ = true;
};

}  // namespace suivi
