#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>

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
        const QString temporaire = QStringLiteral(".~boulier-4242.tmp");
        return ecrire(temporaire, contenu) &&
               ::rename(fichier(temporaire).toLocal8Bit().constData(),
                        fichier(nom).toLocal8Bit().constData()) == 0;
    }

private:
    QTemporaryDir dossier_;
};
