#include "game/voice_setting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <sstream>

namespace {

const std::string fichierReglages = "boulier.conf";

std::string sansBlancs(const std::string& texte) {
    // The carriage return is in the set because getline cuts at LF only: in a file with CR LF
    // ends, the value would otherwise be "oui\r" and match nothing.
    const auto debut = texte.find_first_not_of(" \t\r");
    if (debut == std::string::npos) {
        return "";
    }
    return texte.substr(debut, texte.find_last_not_of(" \t\r") - debut + 1);
}

// A file someone else may have put there: opened only when it is a regular file, and without
// waiting, so that a named pipe or a device in its place can neither hold the window nor be
// opened at all.
enum class Lecture { absent, pasUnFichier, illisible, lu };

Lecture lireFichier(const std::filesystem::path& fichier, std::string& contenu, int& erreur) {
    struct stat infos {};
    if (::stat(fichier.c_str(), &infos) != 0) {
        erreur = errno;
        return erreur == ENOENT || erreur == ENOTDIR ? Lecture::absent : Lecture::illisible;
    }
    if (!S_ISREG(infos.st_mode)) {
        return Lecture::pasUnFichier;
    }
    const int descripteur = ::open(fichier.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descripteur < 0) {
        erreur = errno;
        return Lecture::illisible;
    }
    // What stands at the path may have changed since it was looked at.
    Lecture lecture = Lecture::pasUnFichier;
    if (::fstat(descripteur, &infos) == 0 && S_ISREG(infos.st_mode)) {
        lecture = Lecture::lu;
        char morceau[4096];
        ssize_t lus = 0;
        while ((lus = ::read(descripteur, morceau, sizeof morceau)) != 0) {
            if (lus > 0) {
                contenu.append(morceau, static_cast<std::size_t>(lus));
            } else if (errno != EINTR) {
                erreur = errno;
                lecture = Lecture::illisible;
                break;
            }
        }
    }
    ::close(descripteur);
    return lecture;
}

// The last "voix" line of the file that says oui or non; none for a file that says neither.
// Every other line but blank ones and comments is said.
std::optional<bool> voixDuFichier(const std::filesystem::path& fichier, const Signaler& signaler) {
    std::string contenu;
    int erreur = 0;
    const Lecture lecture = lireFichier(fichier, contenu, erreur);
    if (lecture == Lecture::pasUnFichier) {
        signaler(fichier.string() +
                 " n'est pas un fichier ordinaire ; le jeu fait comme s'il n'existait pas.");
    } else if (lecture == Lecture::illisible) {
        signaler(fichier.string() + " ne peut pas être lu (erreur " + std::to_string(erreur) +
                 ") ; le jeu fait comme s'il n'existait pas.");
    }
    if (lecture != Lecture::lu) {
        return std::nullopt;
    }
    std::istringstream entree(contenu);
    std::optional<bool> voix;
    std::string ligne;
    for (int numero = 1; std::getline(entree, ligne); ++numero) {
        const std::string texte = sansBlancs(ligne);
        if (texte.empty() || texte.front() == '#') {
            continue;
        }
        const std::string endroit = fichier.string() + ", ligne " + std::to_string(numero) + " : ";
        const auto egal = texte.find('=');
        if (egal == std::string::npos || sansBlancs(texte.substr(0, egal)) != "voix") {
            signaler(endroit + "« " + texte + " » n'est pas compris ; le seul réglage est " +
                     "voix=oui ou voix=non.");
            continue;
        }
        const std::string valeur = sansBlancs(texte.substr(egal + 1));
        if (valeur == "oui" || valeur == "non") {
            voix = valeur == "oui";
        } else {
            signaler(endroit + "« " + valeur + " » n'est ni oui ni non ; la ligne est passée.");
        }
    }
    return voix;
}

// An XDG variable that is unset, empty or relative takes its default, as the XDG base
// directory rules ask.
std::filesystem::path dossierXdg(const Environnement& environnement, const std::string& variable,
                                 const std::string& sousDossierMaison) {
    if (const auto valeur = environnement(variable);
        valeur && !valeur->empty() && valeur->front() == '/') {
        return *valeur;
    }
    return std::filesystem::path(environnement("HOME").value_or("")) / sousDossierMaison;
}

}  // namespace

bool voixDemandee(const std::vector<std::string>& arguments, const Environnement& environnement,
                  const Signaler& signalerTout) {
    // The same word twice ("--voice --voice") is said once.
    std::set<std::string> dits;
    const Signaler signaler = [&](const std::string& message) {
        if (dits.insert(message).second) {
            signalerTout(message);
        }
    };
    std::optional<bool> voix;
    for (const std::string& argument : arguments) {
        if (argument == "--voix") {
            voix = true;
        } else if (argument == "--sans-voix") {
            voix = false;
        } else {
            signaler("boulier : « " + argument + " » n'est pas compris ; le jeu ne connaît que " +
                     "--voix et --sans-voix.");
        }
    }
    if (voix) {
        return *voix;
    }
    if (const auto compte = voixDuFichier(
            dossierXdg(environnement, "XDG_CONFIG_HOME", ".config") / fichierReglages, signaler)) {
        return *compte;
    }
    std::string dossiers = environnement("XDG_CONFIG_DIRS").value_or("");
    if (dossiers.empty()) {
        dossiers = "/etc/xdg";
    }
    std::istringstream liste(dossiers);
    std::string dossier;
    while (std::getline(liste, dossier, ':')) {
        if (dossier.empty() || dossier.front() != '/') {
            continue;
        }
        if (const auto systeme =
                voixDuFichier(std::filesystem::path(dossier) / fichierReglages, signaler)) {
            return *systeme;
        }
    }
    return false;
}

std::vector<std::filesystem::path> dossiersDeVoix(const std::filesystem::path& racine,
                                                  const Environnement& environnement,
                                                  const std::filesystem::path& integre) {
    return {racine / "voix",
            dossierXdg(environnement, "XDG_DATA_HOME", ".local/share") / "boulier" / "voix",
            integre};
}
