#include "suivi/lecture/fichier_eleve.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

#include "fichiers/files.h"
#include "progression/raisons.h"
#include "suivi/lecture/fils.h"
#include "suivi/lecture/texte.h"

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
    return QString::fromStdString(progression::raisonSysteme(erreur));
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

// A link that leads nowhere holds no progress at all. A file one may not read, or whose reading
// failed, may well be a pupil's, and stays one.
bool menerNullePart(int erreur) {
    return erreur == ENOENT || erreur == ELOOP;
}

// Opening a pipe or a device could wait for a writer, or never end: only a regular file is
// opened, and without waiting in case it was swapped for a pipe meanwhile. It is read as the
// server has it, as the game reads it: on a share, this computer may keep an older copy.
// `contenu` is kept from one file to the next: a school's folder holds tens of megabytes.
void lireFichier(Eleve& eleve, int dossier, std::string& contenu) {
    const int d = ::openat(dossier, eleve.fichier.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (d < 0) {
        const int erreur = errno;
        eleve.erreur = erreurFichier(erreur);
        if (menerNullePart(erreur)) {
            eleve.horsClasse = eleve.erreur;
        }
        return;
    }
    const Descripteur ouvert(d);
    struct stat infos {};
    if (::fstat(d, &infos) != 0 || !S_ISREG(infos.st_mode)) {
        eleve.erreur = QStringLiteral("ce n’est pas un fichier ordinaire");
        eleve.horsClasse = eleve.erreur;
        return;
    }
    noterEtat(eleve, infos);
    if (infos.st_size > tailleMaximale) {
        eleve.erreur = QStringLiteral("fichier bien trop gros pour être celui d’un élève");
        eleve.horsClasse = eleve.erreur;
        return;
    }
    if (const int erreur = fichier::lireOuvert(d, contenu)) {
        eleve.erreur = erreur == EACCES || erreur == EPERM
                           ? erreurFichier(erreur)
                           : QStringLiteral("la lecture a échoué : ") +
                                 QString::fromStdString(progression::raisonSysteme(erreur));
        return;
    }
    // It may have grown meanwhile.
    if (static_cast<qint64>(contenu.size()) > tailleMaximale) {
        eleve.erreur = QStringLiteral("fichier bien trop gros pour être celui d’un élève");
        eleve.horsClasse = eleve.erreur;
        return;
    }
    lireContenu(eleve, contenu);
    if (eleve.pasUnReleve) {
        eleve.horsClasse = QStringLiteral("son contenu n’est pas une progression du jeu");
    }
}

// A pupil read afresh: its file's contents, or why it could not be read; or why it is none.
Eleve eleveDe(const Entree& e, int dossier, std::string& contenu) {
    Eleve eleve;
    eleve.fichier = e.fichier;
    eleve.nom = nomDeFichier(e.fichier, &eleve.nomAncienCodage);
    if (!e.lisible) {
        eleve.erreur = erreurFichier(e.erreur);
        if (menerNullePart(e.erreur)) {
            eleve.horsClasse = eleve.erreur;
        }
    } else if (S_ISDIR(e.infos.st_mode)) {
        noterEtat(eleve, e.infos);
        eleve.horsClasse = QStringLiteral("c’est un dossier");
    } else if (!S_ISREG(e.infos.st_mode)) {
        noterEtat(eleve, e.infos);
        eleve.erreur = QStringLiteral("ce n’est pas un fichier ordinaire");
        eleve.horsClasse = eleve.erreur;
    } else {
        lireFichier(eleve, dossier, contenu);
    }
    return eleve;
}

// Below this, a second thread costs more than it saves.
constexpr qint64 octetsPourPlusieursFils = 4 * 1024 * 1024;
constexpr unsigned filsAuPlus = 4;

}  // namespace

void noterEtat(Eleve& eleve, const struct stat& infos) {
    eleve.taille = infos.st_size;
    eleve.modifieNs =
        static_cast<qint64>(infos.st_mtim.tv_sec) * 1000000000 + infos.st_mtim.tv_nsec;
    eleve.noeud = infos.st_ino;
}

// A school's folder is read on every core: reading its files is most of what opening it costs.
// Each file is read whole by one thread, into its own pupil.
void lireEleves(const std::vector<ALire>& travail, int dossier) {
    qint64 octets = 0;
    for (const ALire& a : travail) {
        octets += a.entree->lisible ? a.entree->infos.st_size : 0;
    }
    const unsigned fils = octets < octetsPourPlusieursFils
                              ? 1
                              : std::clamp(std::thread::hardware_concurrency(), 1u, filsAuPlus);
    std::atomic<std::size_t> suivant{0};
    const auto lire = [&] {
        std::string contenu;
        for (std::size_t i = suivant++; i < travail.size(); i = suivant++) {
            *travail[i].eleve = eleveDe(*travail[i].entree, dossier, contenu);
        }
    };
    surPlusieursFils(fils, lire);
}

}  // namespace suivi
