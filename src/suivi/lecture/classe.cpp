/*
 * Turns a folder of pupil files into two sorted lists, the pupils and the entries that hold no
 * progress, and keeps them current by rereading only what changed. A reading lists the folder with
 * each entry's state, matches the entries by file name with those of the reading before, carries
 * the unchanged ones over and hands the rest to lireEleves. Both lists are empty until relire has
 * run, and each run replaces them. The other functions find the pupil folder from a folder the
 * user may have chosen, order the names and word the notices.
 */
#include "suivi/lecture/classe.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <map>
#include <memory>

#include "fichiers/files.h"
#include "progression/dossier.h"
#include "progression/raisons.h"
#include "suivi/lecture/fichier_eleve.h"
#include "suivi/lecture/texte.h"

namespace suivi {
namespace {

// The folder's entries that may be pupils, each with its state or why it could not be read.
std::vector<Entree> entreesDe(DIR* liste) {
    const int dossier = ::dirfd(liste);
    std::vector<Entree> entrees;
    errno = 0;
    while (const dirent* entree = ::readdir(liste)) {
        const QByteArray nom(entree->d_name);
        // The game's own files (a rewrite's temporary file, the lock file) are no pupils, and
        // no one else's either. A folder (or a link to one) is kept, to say it is none.
        if (!progression::estUnEleve(entree->d_name, false)) {
            continue;
        }
        Entree e{nom};
        // Asked of the server: a share's client may remember a file as it was before a game
        // rewrote it, and the pupil would not be read again.
        e.erreur = fichier::etatActuel(dossier, nom.constData(), e.infos);
        // An entry whose state cannot be had stays in the list with its error code, so that relire
        // hands it to lireEleves instead of losing it.
        e.lisible = e.erreur == 0;
        entrees.push_back(std::move(e));
    }
    return entrees;
}

QString erreurListe(int erreur, const QString& dossier) {
    const QString nom = QStringLiteral("«\u00a0%1\u00a0»").arg(QDir::toNativeSeparators(dossier));
    if (erreur == EACCES || erreur == EPERM) {
        return QStringLiteral(
                   "La lecture du dossier %1 est refusée : vous n’avez pas le droit "
                   "de lire ce dossier.")
            .arg(nom);
    }
    if (erreur == ENOTDIR) {
        return QStringLiteral("%1 n’est pas un dossier.").arg(nom);
    }
    if (erreur == ENOENT) {
        return QStringLiteral("Le dossier %1 n’existe pas.").arg(nom);
    }
    return QStringLiteral("Le dossier %1 ne peut pas être lu : %2.")
        .arg(nom, QString::fromStdString(progression::raisonSysteme(erreur)));
}

}  // namespace

QString dossierParDefaut() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QLatin1Char('/') + QLatin1String(dossierDonneesDuJeu) + QLatin1Char('/') +
           QString::fromUtf8(progression::dossierDesEleves);
}

QString dossierDesElevesDessous(const QString& dossier) {
    const QString chemin = QString::fromUtf8(progression::dossierDesEleves);
    // With the path Eleves/BoulesKOVA1 this is Eleves, the folder name the second test looks for;
    // what is left for that test is BoulesKOVA1.
    const QString eleves = chemin.section(QLatin1Char('/'), 0, 0);
    const QDir d(dossier);
    if (QFileInfo(d.filePath(chemin)).isDir()) {
        return QDir::cleanPath(d.filePath(chemin));
    }
    const QString dessous = chemin.section(QLatin1Char('/'), 1);
    // cleanPath drops a final slash, with which fileName() would be empty and the folder would not
    // be recognised.
    if (QFileInfo(QDir::cleanPath(dossier)).fileName() == eleves &&
        QFileInfo(d.filePath(dessous)).isDir()) {
        return QDir::cleanPath(d.filePath(dessous));
    }
    return {};
}

QString avisDossierDessous(const QString& choisi, const QString& eleves) {
    return QStringLiteral(
               "Le dossier %1 contient le dossier des élèves du jeu : c’est %2 qui "
               "est ouvert.")
        .arg(guillemets(QDir::toNativeSeparators(QDir::cleanPath(choisi))),
             guillemets(QDir::toNativeSeparators(eleves)));
}

bool avant(const QString& a, const QString& b) {
    static const QCollator ordre = [] {
        QCollator collator{QLocale(QLocale::French, QLocale::France)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        return collator;
    }();
    const int comparaison = ordre.compare(a, b);
    // Names that differ only in case compare as 0. The plain comparison then decides, ZOÉ before
    // Zoé, so that only identical strings tie.
    return comparaison != 0 ? comparaison < 0 : a < b;
}

bool avantDansLaClasse(const Eleve& a, const Eleve& b) {
    if (a.nom != b.nom) {
        return avant(a.nom, b.nom);
    }
    return a.fichier < b.fichier;
}

QStringList avisHorsClasse(const std::vector<Eleve>& horsClasse) {
    QStringList avis;
    for (const Eleve& e : horsClasse) {
        avis << QStringLiteral("%1 n’est pas un élève : %2.").arg(guillemets(e.nom), e.horsClasse);
    }
    return avis;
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
    // The folder is closed on every way out, but not before the pupils are read: lireEleves still
    // uses its descriptor.
    const std::unique_ptr<DIR, int (*)(DIR*)> liste(
        ::opendir(QFile::encodeName(dossier_).constData()), &::closedir);
    if (!liste) {
        const int erreur = errno;
        // A folder the game has not created yet is an empty class, and says so elsewhere.
        erreur_ = erreur == ENOENT ? QString() : erreurListe(erreur, dossier_);
        // Emptying lists that are already empty is no change: while the folder stays unreadable,
        // only the first reading can return true.
        const bool change = !eleves_.empty() || !horsClasse_.empty();
        eleves_.clear();
        horsClasse_.clear();
        return change;
    }
    erreur_.clear();
    const int dossier = ::dirfd(liste.get());
    const std::vector<Entree> entrees = entreesDe(liste.get());

    // Both lists go back into one, so that an entry left out of the class is recognised too and
    // not read again while it stays the same.
    std::vector<Eleve> anciens = std::move(eleves_);
    std::move(horsClasse_.begin(), horsClasse_.end(), std::back_inserter(anciens));
    std::map<QByteArray, std::size_t> connus;
    for (std::size_t i = 0; i < anciens.size(); ++i) {
        connus.emplace(anciens[i].fichier, i);
    }
    bool change = false;
    std::vector<Eleve> lus;
    // Each entry adds exactly one pupil, so the vector never outgrows this room. If it did, its
    // elements would move and the pointers kept in travail would dangle.
    lus.reserve(entrees.size());  // the pupils to read are filled in place
    std::vector<ALire> travail;
    for (const Entree& e : entrees) {
        const auto connu = connus.find(e.fichier);
        if (connu != connus.end() && e.lisible) {
            Eleve& ancien = anciens[connu->second];
            Eleve present;
            noterEtat(present, e.infos);
            // All three must agree: a rewrite that leaves 240 bytes where there were 240 is still
            // noticed when modifieNs or noeud differs. A pupil whose last reading failed is read
            // again in any case.
            if (ancien.erreur.isEmpty() && ancien.taille == present.taille &&
                ancien.modifieNs == present.modifieNs && ancien.noeud == present.noeud) {
                lus.push_back(std::move(ancien));
                continue;
            }
        }
        lus.emplace_back();
        travail.push_back({&e, &lus.back()});
        change = true;
    }
    lireEleves(travail, dossier);
    // A vanished file shows only here: 3 files before and 2 unchanged ones now leave `change`
    // false after the loop. One gone and one new keep the count, but the new one has already set
    // it.
    change = change || lus.size() != anciens.size();
    // Sorting moves the pupils, so it must wait until lireEleves has filled them through the
    // pointers in travail.
    std::sort(lus.begin(), lus.end(), avantDansLaClasse);
    eleves_.clear();
    horsClasse_.clear();
    for (Eleve& eleve : lus) {
        (eleve.horsClasse.isEmpty() ? eleves_ : horsClasse_).push_back(std::move(eleve));
    }
    return change;
}

}  // namespace suivi
