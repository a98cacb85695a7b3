/*
 * Registers a list of names in the class folder and reports one outcome for each, in the order
 * given. The folder is listed once, and the names are then compared with that list, which grows
 * with each pupil registered. A refusal or a failed write concerns its own name only, and the loop
 * goes on.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <exception>
#include <memory>

#include "fichiers/locked_writes.h"
#include "progression/dossier.h"
#include "progression/format.h"
#include "suivi/gestion/gestion.h"
#include "suivi/gestion/lieux.h"
#include "suivi/lecture/texte.h"

namespace suivi {
namespace {

// The pupils of the folder by name, as the game lists them.
QStringList elevesDu(const std::filesystem::path& dossier) {
    QStringList noms;
    const std::unique_ptr<DIR, int (*)(DIR*)> liste(::opendir(dossier.c_str()), &::closedir);
    // A folder that cannot be opened counts as having no pupils; creating the file then settles
    // whether one is there.
    if (!liste) {
        return noms;
    }
    while (const dirent* entree = ::readdir(liste.get())) {
        struct stat infos {};
        // Flags 0 follow links, so a link to a folder counts as a folder; an entry whose stat
        // fails, such as a dangling link, does not.
        const bool estUnDossier = ::fstatat(::dirfd(liste.get()), entree->d_name, &infos, 0) == 0 &&
                                  S_ISDIR(infos.st_mode);
        if (progression::estUnEleve(entree->d_name, estUnDossier)) {
            bool ancienCodage = false;
            noms << nomDeFichier(QByteArray(entree->d_name), &ancienCodage);
        }
    }
    return noms;
}

// With "Léo" and "Hugo" present, "léo" gives "Léo", while "Léo" itself gives nothing.
QString memeSaufCasse(const QStringList& noms, const QString& nom) {
    for (const QString& autre : noms) {
        if (autre != nom && autre.compare(nom, Qt::CaseInsensitive) == 0) {
            return autre;
        }
    }
    return {};
}

}  // namespace

QString raisonDuRefus(progression::RefusDuNom refus) {
    // No default case, so a compiler can warn when a new refusal has no text.
    switch (refus) {
        case progression::RefusDuNom::vide:
            return QStringLiteral("le prénom est vide");
        case progression::RefusDuNom::unBlanc:
            return QStringLiteral("le prénom n’est qu’un blanc");
        case progression::RefusDuNom::texteDuChamp:
            return QStringLiteral("c’est le texte du champ où le jeu inscrit un élève");
        case progression::RefusDuNom::pasUnNomDeFichier:
            return QStringLiteral(
                "un prénom ne peut contenir ni « / » ni « \\ », ni être « . » ou « .. »");
        case progression::RefusDuNom::caractereDeControle:
            return QStringLiteral(
                "le prénom contient un caractère de contrôle (une tabulation, un saut de ligne…)");
        case progression::RefusDuNom::fichierDuJeu:
            return QStringLiteral("ce nom est celui des fichiers du jeu (« .~boulier-….tmp »)");
    }
    return {};
}

std::vector<Inscription> inscrire(const QString& dossier, const QStringList& noms) {
    std::vector<Inscription> issues;
    const std::filesystem::path eleves = gestion::chemin(dossier);
    std::error_code e;
    std::filesystem::create_directories(eleves, e);
    QStringList presents = elevesDu(eleves);
    QStringList vus;
    for (const QString& nom : noms) {
        Inscription i;
        i.nom = nom;
        const std::string octets = nom.toStdString();
        // Tested first, so a repeated name counts as a duplicate even if it was refused: "Léo",
        // "Léo", "a/b", "a/b" give inscrit, enDouble, refuse, enDouble.
        if (vus.contains(nom)) {
            i.issue = Inscription::Issue::enDouble;
        } else if (const auto refus = progression::refusDuNom(octets)) {
            i.issue = Inscription::Issue::refuse;
            i.raison = raisonDuRefus(*refus);
        } else if (presents.contains(nom)) {
            i.issue = Inscription::Issue::dejaLa;
        } else {
            try {
                // A false result means the pupil was there after all, for instance added by the
                // game since the folder was listed; it is no refusal.
                i.issue = fichier::creerEleve(eleves / octets, progression::lignesNouvelEleve("1"))
                              ? Inscription::Issue::inscrit
                              : Inscription::Issue::dejaLa;
            } catch (const std::exception& erreur) {
                i.issue = Inscription::Issue::refuse;
                i.raison = QString::fromUtf8(erreur.what());
            }
        }
        vus << nom;
        if (i.issue == Inscription::Issue::inscrit || i.issue == Inscription::Issue::dejaLa) {
            i.memeSaufCasse = memeSaufCasse(presents, nom);
            // Added at once, so that later names of the list see it: in an empty class, "Léo" then
            // "léo" registers both and the second points to "Léo".
            if (!presents.contains(nom)) {
                presents << nom;
            }
        }
        issues.push_back(i);
    }
    return issues;
}

}  // namespace suivi
