#include "fichiers/locked_writes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "fichiers/error.h"
#include "fichiers/files.h"
#include "fichiers/lock.h"
#include "progression/dossier.h"
#include "progression/format.h"

namespace fichier {
namespace {

// The file at the path is no longer the one read: read it again, under the same lock.
struct FichierChange {};

// Whether `contenu` is `lignes` as the game writes them, each ended by CR LF.
bool memesLignes(std::string_view contenu, const std::vector<std::string>& lignes) {
    const std::string_view fin = progression::finDeLigne;
    for (const std::string& ligne : lignes) {
        if (!contenu.starts_with(ligne) || !contenu.substr(ligne.size()).starts_with(fin)) {
            return false;
        }
        contenu.remove_prefix(ligne.size() + fin.size());
    }
    return contenu.empty();
}

// The lock lies beside the real file, where every game that reaches it, by a link or not,
// looks for it.
std::filesystem::path dossierReel(const std::filesystem::path& chemin) {
    return cheminReel(chemin).parent_path();
}

// Another pupil of the folder whose file is this very one, through a symbolic link or a hard
// link: the series of one would land in the other's file. A file of a single name that is no
// link is its pupil's own, and the folder is not listed then: on sshfs a listing under the lock
// would leave the client's cache a staler view of the file than the one just read.
std::optional<std::string> autreEleveDuMemeFichier(const std::filesystem::path& chemin) {
    struct stat lui {};
    struct stat entree {};
    if (::lstat(chemin.c_str(), &entree) != 0 || ::stat(chemin.c_str(), &lui) != 0 ||
        (!S_ISLNK(entree.st_mode) && lui.st_nlink < 2)) {
        return std::nullopt;
    }
    const std::string nom = chemin.filename().string();
    std::error_code erreur;
    for (std::filesystem::directory_iterator i(chemin.parent_path(), erreur), fin;
         !erreur && i != fin; i.increment(erreur)) {
        const std::string autre = i->path().filename().string();
        struct stat etat {};
        if (autre != nom && ::stat(i->path().c_str(), &etat) == 0 &&
            progression::estUnEleve(autre, S_ISDIR(etat.st_mode)) && etat.st_dev == lui.st_dev &&
            etat.st_ino == lui.st_ino) {
            return autre;
        }
    }
    return std::nullopt;
}

// The rules load no file without a level: one is none of the game's to rewrite.
void refuserSiPasDeProgres(const std::filesystem::path& chemin,
                           const std::optional<std::string>& contenu) {
    if (contenu && !contenu->empty() && !progression::fichierDeProgression(*contenu)) {
        throw Erreur("Le fichier « " + chemin.filename().string() +
                     " » n'est pas un fichier de progrès : sa deuxième ligne n'est pas un "
                     "niveau. Rien n'y a été écrit.");
    }
}

// The folder whose lock covers the file. A link out of the folder to what is no progress file
// is refused before, so that no lock file is made beside it.
std::filesystem::path dossierPourReecrire(const std::filesystem::path& chemin) {
    const std::filesystem::path dossier = dossierReel(chemin);
    if (dossier.lexically_normal() != chemin.parent_path().lexically_normal()) {
        refuserSiPasDeProgres(chemin, lireSiPresent(chemin));
    }
    return dossier;
}

// This game's lines that the file no longer holds, in their order: each of them matched, in
// order, with a line of the file, so that two identical lines of one day are two series.
std::vector<std::string> manquantes(const std::vector<std::string>& tenues,
                                    const std::vector<std::string>& acquises) {
    std::vector<std::string> absentes;
    std::size_t suivante = 0;
    for (const std::string& ligne : acquises) {
        const auto trouvee =
            std::find(tenues.begin() + static_cast<std::ptrdiff_t>(suivante), tenues.end(), ligne);
        if (trouvee == tenues.end()) {
            absentes.push_back(ligne);
        } else {
            suivante = static_cast<std::size_t>(trouvee - tenues.begin()) + 1;
        }
    }
    return absentes;
}

void direRetablies(const std::filesystem::path& chemin, std::size_t nombre) {
    std::fprintf(stderr,
                 "boulier : %zu série(s) que ce jeu avait enregistrée(s) n'étaient plus dans le "
                 "fichier « %s » ; le jeu les y réécrit.\n",
                 nombre, chemin.filename().c_str());
}

// A game held between its last check and its rename (a laptop's lid closed, a frozen network)
// may rename after another took the folder over, over what that one wrote: it is said, and
// every game that wrote there puts its own lines back at its next recording or at closing.
void direReservationPerdue(const std::filesystem::path& chemin) {
    std::fprintf(stderr,
                 "boulier : la réservation du dossier a été reprise par un autre poste pendant "
                 "l'écriture du fichier « %s » ; ce que l'autre poste y a écrit entre-temps a pu "
                 "être remplacé : chaque jeu y remet ses séries à sa prochaine écriture.\n",
                 chemin.filename().c_str());
}

// The file read, then, under the lock, written from it unless it changed since: right before
// the rename, the reservation is this game's and the file is the one read, so that only the
// rename's own call is left between them. A file changed meanwhile (by no game, or seen late
// through a share's cache) is read again.
template <typename Reecrire>
void ecrireDepuisLeFichier(const std::filesystem::path& chemin, const Verrou& verrou,
                           Reecrire reecrire) {
    if (const auto autre = autreEleveDuMemeFichier(chemin)) {
        throw Erreur("Le fichier « " + chemin.filename().string() +
                     " » est le même que celui de « " + *autre + " » : rien n'y a été écrit.");
    }
    constexpr int essais = 3;
    for (int essai = 1;; ++essai) {
        Identite lu;
        const std::optional<std::string> contenu = lireSiPresent(chemin, nullptr, &lu);
        refuserSiPasDeProgres(chemin, contenu);
        const std::optional<std::string> nouveau = reecrire(contenu);
        if (!nouveau) {
            return;
        }
        try {
            remplacer(
                chemin, *nouveau,
                [&] {
                    verrou.verifier();
                    if (!(identiteActuelle(chemin) == lu) ||
                        (lu.surFuse && lireSiPresent(chemin) != contenu)) {
                        throw FichierChange{};
                    }
                },
                [&] {
                    if (!verrou.tenu()) {
                        direReservationPerdue(chemin);
                    }
                });
            return;
        } catch (const FichierChange&) {
            if (essai == essais) {
                throw Erreur("Le fichier « " + chemin.filename().string() +
                             " » change sans cesse pendant son écriture : rien n'y a été "
                             "écrit.");
            }
        }
    }
}

}  // namespace

std::vector<std::string> ajouterLignes(const std::filesystem::path& chemin,
                                       const std::vector<std::string>& chargees,
                                       std::int32_t niveau,
                                       const std::vector<std::string>& nouvelles,
                                       const std::vector<std::string>& acquises,
                                       const std::function<bool()>& niveauDuSuivi) {
    const Verrou verrou(dossierPourReecrire(chemin), chemin.filename().string());
    std::vector<std::string> lignes;
    ecrireDepuisLeFichier(chemin, verrou, [&](const std::optional<std::string>& contenu) {
        if (!contenu) {
            throw FichierParti("Le fichier « " + chemin.filename().string() +
                               " » n'est plus dans le dossier des élèves : il a été déplacé, "
                               "renommé ou archivé, et le jeu ne sait pas où.");
        }
        // Most often the file holds what this game last wrote or loaded, byte for
        // byte: then the loaded lines serve, and the file's 10,000 lines are not
        // taken apart again. An empty file holds none of them: nothing there may
        // erase them.
        std::optional<std::vector<std::string>> changees;
        if (contenu && !contenu->empty() && !memesLignes(*contenu, chargees)) {
            std::vector<std::string> lues = progression::lignes(*contenu);
            if (lues != chargees) {
                changees = std::move(lues);
            }
        }
        const std::vector<std::string>& tenues = changees ? *changees : chargees;
        std::int32_t niveauEcrit = niveau;
        if (niveauDuSuivi && tenues.size() > 1 && niveauDuSuivi()) {
            niveauEcrit = progression::entier(tenues[1]).value_or(niveau);
        } else if (changees && changees->size() > 1) {
            niveauEcrit = std::max(niveau, progression::entier((*changees)[1]).value_or(niveau));
        }
        std::vector<std::string> ajoutees = manquantes(tenues, acquises);
        if (!ajoutees.empty()) {
            direRetablies(chemin, ajoutees.size());
        }
        ajoutees.insert(ajoutees.end(), nouvelles.begin(), nouvelles.end());
        lignes = progression::lignesReecrites(niveauEcrit, tenues, ajoutees);
        return std::optional<std::string>(progression::contenu(lignes));
    });
    return lignes;
}

bool retablirLignes(const std::filesystem::path& chemin, std::int32_t niveau,
                    const std::vector<std::string>& acquises,
                    const std::function<bool()>& niveauDuSuivi) {
    const Verrou verrou(dossierPourReecrire(chemin), chemin.filename().string());
    bool reecrit = false;
    ecrireDepuisLeFichier(
        chemin, verrou,
        [&](const std::optional<std::string>& contenu) -> std::optional<std::string> {
            // A file gone was moved, renamed or archived on purpose: it is not made
            // again.
            if (!contenu) {
                return std::nullopt;
            }
            const std::vector<std::string> lues = progression::lignes(*contenu);
            const std::vector<std::string> ajoutees = manquantes(lues, acquises);
            if (ajoutees.empty()) {
                return std::nullopt;
            }
            direRetablies(chemin, ajoutees.size());
            std::int32_t niveauEcrit = niveau;
            if (lues.size() > 1) {
                const std::int32_t niveauDuFichier = progression::entier(lues[1]).value_or(niveau);
                niveauEcrit = niveauDuSuivi && niveauDuSuivi() ? niveauDuFichier
                                                               : std::max(niveau, niveauDuFichier);
            }
            reecrit = true;
            return progression::contenu(progression::lignesReecrites(niveauEcrit, lues, ajoutees));
        });
    return reecrit;
}

bool creerEleve(const std::filesystem::path& chemin, const std::vector<std::string>& lignes) {
    const Verrou verrou(dossierReel(chemin), chemin.filename().string());
    if (eleveExiste(chemin)) {
        return false;
    }
    // A name registered meanwhile, by a game that took the folder over from this one, is not
    // overwritten.
    try {
        remplacer(
            chemin, progression::contenu(lignes),
            [&] {
                verrou.verifier();
                if (identiteActuelle(chemin).present) {
                    throw FichierChange{};
                }
            },
            [&] {
                if (!verrou.tenu()) {
                    direReservationPerdue(chemin);
                }
            });
    } catch (const FichierChange&) {
        return false;
    }
    return true;
}

}  // namespace fichier
