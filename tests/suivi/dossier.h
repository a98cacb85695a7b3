#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fichier_eleve.h"
#include "fichiers/temporary_names.h"

// A pupil's file as the game writes it, for a test that only needs one there.
inline QByteArray texteEleve(std::string_view niveau,
                             const std::vector<std::string>& resultats = {}) {
    return QByteArray::fromStdString(progression::fichierEleve(niveau, resultats));
}

// A pupil folder of the test's own, and the game's ways of writing into it.
class DossierEleves {
public:
    QString chemin() const { return dossier_.path(); }
    QString fichier(const QString& nom) const { return QDir(chemin()).filePath(nom); }

    bool ecrire(const QString& nom, const QByteArray& contenu) const {
        QFile sortie(fichier(nom));
        return sortie.open(QIODevice::WriteOnly) && sortie.write(contenu) == contenu.size();
    }

    // The game's rewrite: the whole new file beside the old one, then renamed over it.
    bool reecrireCommeLeJeu(const QString& nom, const QByteArray& contenu) const {
        const QString temporaire = QString::fromStdString(fichier::nomTemporaire());
        return ecrire(temporaire, contenu) &&
               ::rename(fichier(temporaire).toLocal8Bit().constData(),
                        fichier(nom).toLocal8Bit().constData()) == 0;
    }

private:
    QTemporaryDir dossier_;
};
