#include "suivi/classe.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

#include "progression/dossier.h"

namespace suivi {
namespace {

// A pupil's file holds some hundreds of kilobytes after years of play; a far larger file is
// no pupil's and is not loaded into memory.
constexpr qint64 tailleMaximale = 64 * 1024 * 1024;

QString erreurFichier(int erreur) {
    if (erreur == EACCES || erreur == EPERM) {
        return QStringLiteral("lecture refusée : vous n’avez pas le droit de lire ce fichier");
    }
    if (erreur == ENOENT) {
        return QStringLiteral("lien vers un fichier qui n’existe pas");
    }
    return QStringLiteral("le fichier ne peut pas être ouvert (erreur système %1)").arg(erreur);
}

class Descripteur {
public:
    explicit Descripteur(int d) : d_(d) {}
    ~Descripteur() {
        if (d_ >= 0) {
            ::close(d_);
        }
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int get() const { return d_; }

private:
    int d_;
};

void noterEtat(Eleve& eleve, const struct stat& infos) {
    eleve.taille = infos.st_size;
    eleve.modifieNs =
        static_cast<qint64>(infos.st_mtim.tv_sec) * 1000000000 + infos.st_mtim.tv_nsec;
    eleve.noeud = infos.st_ino;
}

// Kept from one file to the next, and never filled with zeros first: a school's folder holds
// tens of megabytes of files.
class Tampon {
public:
    char* donnees() { return octets_.get(); }
    std::size_t taille() const { return taille_; }
    void agrandir(std::size_t taille) {
        if (taille > taille_) {
            octets_.reset(new char[taille]);
            taille_ = taille;
        }
    }

private:
    std::unique_ptr<char[]> octets_;
    std::size_t taille_ = 0;
};

// Opening a pipe or a device could wait for a writer, or never end: only a regular file is
// opened, and without waiting in case it was swapped for a pipe meanwhile.
void lireFichier(Eleve& eleve, int dossier, Tampon& tampon) {
    const int d = ::openat(dossier, eleve.fichier.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (d < 0) {
        eleve.erreur = erreurFichier(errno);
        return;
    }
    const Descripteur fichier(d);
    struct stat infos {};
    if (::fstat(d, &infos) != 0 || !S_ISREG(infos.st_mode)) {
        eleve.erreur = QStringLiteral("ce n’est pas un fichier ordinaire");
        return;
    }
    noterEtat(eleve, infos);
    if (infos.st_size > tailleMaximale) {
        eleve.erreur = QStringLiteral("fichier bien trop gros pour être celui d’un élève");
        return;
    }
    // One byte more than the file's size tells that it grew meanwhile.
    tampon.agrandir(static_cast<std::size_t>(infos.st_size) + 1);
    std::size_t lus = 0;
    for (;;) {
        if (lus == tampon.taille()) {
            if (static_cast<qint64>(lus) > tailleMaximale) {
                eleve.erreur = QStringLiteral("fichier bien trop gros pour être celui d’un élève");
                return;
            }
            Tampon plus;
            plus.agrandir(lus * 2);
            std::memcpy(plus.donnees(), tampon.donnees(), lus);
            tampon = std::move(plus);
        }
        const ssize_t n = ::read(d, tampon.donnees() + lus, tampon.taille() - lus);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            eleve.erreur = errno == EACCES || errno == EPERM
                               ? erreurFichier(errno)
                               : QStringLiteral("la lecture du fichier a échoué");
            return;
        }
        if (n == 0) {
            break;
        }
        lus += static_cast<std::size_t>(n);
    }
    lireContenu(eleve, std::string_view(tampon.donnees(), lus));
}

struct Entree {
    QByteArray fichier;
    bool lisible = false;  // its state could be read
    struct stat infos {};
    int erreur = 0;
};

// The folder's entries that may be pupils, each with its state or why it could not be read.
std::vector<Entree> entreesDe(DIR* liste) {
    const int dossier = ::dirfd(liste);
    std::vector<Entree> entrees;
    errno = 0;
    while (const dirent* entree = ::readdir(liste)) {
        const QByteArray nom(entree->d_name);
        // The game's own files (a rewrite's temporary file, the lock file) are no pupils.
        if (nom == "." || nom == ".." || progression::fichierDuJeu(entree->d_name)) {
            continue;
        }
        Entree e{nom};
        // The game counts a link to a folder as a folder, as it lists entries through links.
        e.lisible = ::fstatat(dossier, nom.constData(), &e.infos, 0) == 0;
        e.erreur = e.lisible ? 0 : errno;
        if (e.lisible && S_ISDIR(e.infos.st_mode)) {
            continue;
        }
        entrees.push_back(std::move(e));
    }
    return entrees;
}

// A pupil read afresh: its file's contents, or why it could not be read.
Eleve eleveDe(const Entree& e, int dossier, Tampon& tampon) {
    Eleve eleve;
    eleve.fichier = e.fichier;
    eleve.nom = QString::fromUtf8(e.fichier);
    if (!e.lisible) {
        eleve.erreur = erreurFichier(e.erreur);
    } else if (!S_ISREG(e.infos.st_mode)) {
        noterEtat(eleve, e.infos);
        eleve.erreur = QStringLiteral("ce n’est pas un fichier ordinaire");
    } else {
        lireFichier(eleve, dossier, tampon);
    }
    return eleve;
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
    return QStringLiteral("Le dossier %1 ne peut pas être lu (erreur système %2).")
        .arg(nom)
        .arg(erreur);
}

}  // namespace

QString dossierParDefaut() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/boulier/") + QString::fromUtf8(progression::dossierDesEleves);
}

bool avant(const QString& a, const QString& b) {
    static const QCollator ordre = [] {
        QCollator collator{QLocale(QLocale::French, QLocale::France)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        return collator;
    }();
    const int comparaison = ordre.compare(a, b);
    return comparaison != 0 ? comparaison < 0 : a < b;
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
    const std::unique_ptr<DIR, int (*)(DIR*)> liste(
        ::opendir(QFile::encodeName(dossier_).constData()), &::closedir);
    if (!liste) {
        const int erreur = errno;
        // A folder the game has not created yet is an empty class, and says so elsewhere.
        erreur_ = erreur == ENOENT ? QString() : erreurListe(erreur, dossier_);
        const bool change = !eleves_.empty();
        eleves_.clear();
        return change;
    }
    erreur_.clear();
    const int dossier = ::dirfd(liste.get());
    const std::vector<Entree> entrees = entreesDe(liste.get());

    std::map<QByteArray, std::size_t> connus;
    for (std::size_t i = 0; i < eleves_.size(); ++i) {
        connus.emplace(eleves_[i].fichier, i);
    }
    bool change = false;
    Tampon tampon;
    std::vector<Eleve> lus;
    for (const Entree& e : entrees) {
        const auto connu = connus.find(e.fichier);
        if (connu != connus.end() && e.lisible) {
            Eleve& ancien = eleves_[connu->second];
            Eleve present;
            noterEtat(present, e.infos);
            if (ancien.erreur.isEmpty() && ancien.taille == present.taille &&
                ancien.modifieNs == present.modifieNs && ancien.noeud == present.noeud) {
                lus.push_back(std::move(ancien));
                continue;
            }
        }
        lus.push_back(eleveDe(e, dossier, tampon));
        change = true;
    }
    change = change || lus.size() != eleves_.size();
    std::sort(lus.begin(), lus.end(), [](const Eleve& a, const Eleve& b) {
        if (a.nom != b.nom) {
            return avant(a.nom, b.nom);
        }
        return a.fichier < b.fichier;
    });
    eleves_ = std::move(lus);
    return change;
}

}  // namespace suivi
