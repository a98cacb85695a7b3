#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <vector>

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

    // The folder and its pupils' files, named as the system holds them (an old system's name
    // may not be UTF-8); a folder that does not exist yet is waited for by watching the
    // nearest folder above it that does.
    void suivre(const QString& dossier, const std::vector<QByteArray>& fichiers);

signals:
    void changement();

private:
    // What a rename over a file (another inode) or a write in place changes; all zero for a
    // path that is not there.
    struct Etat {
        quint64 noeud = 0;
        qint64 taille = 0;
        qint64 secondes = 0;
        qint64 nanosecondes = 0;
        bool operator==(const Etat&) const = default;
    };

    static Etat etat(const QByteArray& chemin);
    void relever();

    QFileSystemWatcher observateur_;
    QTimer delai_;
    QTimer releve_;
    std::vector<QByteArray> chemins_;  // in the system's encoding, ready for the periodic look
    std::vector<Etat> etats_;          // one per path, as last seen
    bool notifications_ = true;
};

}  // namespace suivi
