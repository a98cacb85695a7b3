#include "unit1/pupils/locked_writes.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "progression/dossier.h"
#include "progression/format.h"
#include "toolkit/file_error.h"
#include "unit1/pupils/files.h"
#include "unit1/pupils/lock.h"

namespace fichier {
namespace {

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
// link: the series of one would land in the other's file.
std::optional<std::string> autreEleveDuMemeFichier(const std::filesystem::path& chemin) {
    struct stat lui {};
    struct stat entree {};
    if (::stat(chemin.c_str(), &lui) != 0 || ::lstat(chemin.c_str(), &entree) != 0) {
        return std::nullopt;
    }
    // A file of a single name, reached by no link of its own, is reached only by the others'
    // symbolic links.
    const bool parAilleurs = S_ISLNK(entree.st_mode) || lui.st_nlink > 1;
    const std::string nom = chemin.filename().string();
    std::error_code erreur;
    for (std::filesystem::directory_iterator i(chemin.parent_path(), erreur), fin;
         !erreur && i != fin; i.increment(erreur)) {
        const std::string autre = i->path().filename().string();
        std::error_code e;
        if (autre == nom || (!parAilleurs && !i->is_symlink(e))) {
            continue;
        }
        struct stat etat {};
        if (::stat(i->path().c_str(), &etat) == 0 &&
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
        throw tk::FileError("Le fichier « " + chemin.filename().string() +
                            " » n'est pas un fichier de progrès : sa deuxième ligne n'est pas un "
                            "niveau. Rien n'y a été écrit.");
    }
}

}  // namespace

std::vector<std::string> ajouterLignes(const std::filesystem::path& chemin,
                                       const std::vector<std::string>& chargees,
                                       std::int32_t niveau,
                                       const std::vector<std::string>& nouvelles) {
    const std::filesystem::path dossier = dossierReel(chemin);
    // A link out of the folder to what is no progress file leaves no lock file beside it.
    if (dossier.lexically_normal() != chemin.parent_path().lexically_normal()) {
        refuserSiPasDeProgres(chemin, lireSiPresent(chemin));
    }
    const Verrou verrou(dossier, chemin.filename().string());
    if (const auto autre = autreEleveDuMemeFichier(chemin)) {
        throw tk::FileError("Le fichier « " + chemin.filename().string() +
                            " » est le même que celui de « " + *autre +
                            " » : rien n'y a été écrit.");
    }
    // Most often the file holds what this game last wrote or loaded, byte for byte: then the
    // loaded lines serve, and the file's 10,000 lines are not taken apart again. An empty file
    // holds none of them: nothing there may erase them.
    std::optional<std::vector<std::string>> changees;
    const std::optional<std::string> contenu = lireSiPresent(chemin);
    refuserSiPasDeProgres(chemin, contenu);
    if (contenu && !contenu->empty() && !memesLignes(*contenu, chargees)) {
        std::vector<std::string> lues = progression::lignes(*contenu);
        if (lues != chargees) {
            changees = std::move(lues);
        }
    }
    if (changees && changees->size() > 1) {
        niveau = std::max(niveau, progression::entier((*changees)[1]).value_or(niveau));
    }
    std::vector<std::string> lignes =
        progression::lignesReecrites(niveau, changees ? *changees : chargees, nouvelles);
    remplacer(chemin, progression::contenu(lignes), [&verrou] { verrou.verifier(); });
    return lignes;
}

bool creerEleve(const std::filesystem::path& chemin, const std::vector<std::string>& lignes) {
    const Verrou verrou(dossierReel(chemin), chemin.filename().string());
    if (eleveExiste(chemin)) {
        return false;
    }
    remplacer(chemin, progression::contenu(lignes), [&verrou] { verrou.verifier(); });
    return true;
}

}  // namespace fichier
