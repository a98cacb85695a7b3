/*
 * Decides whether phrases are read aloud and lists the folders to search for them. The decision
 * goes from the strongest source to the weakest and stops at the first that states a choice. An
 * optional without a value means "no choice stated", which is not the same as a choice of "non".
 * The environment is read only through the function the caller passes in.
 */
#include "game/voice_setting.h"

#include <fstream>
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

// The last "voix" line of the file that says oui or non; none for a file that says neither.
std::optional<bool> voixDuFichier(const std::filesystem::path& fichier) {
    // A file that is absent or cannot be opened yields no line, so it counts as stating no choice.
    std::ifstream entree(fichier);
    std::optional<bool> voix;
    std::string ligne;
    while (std::getline(entree, ligne)) {
        const auto egal = ligne.find('=');
        if (egal == std::string::npos || sansBlancs(ligne.substr(0, egal)) != "voix") {
            continue;
        }
        const std::string valeur = sansBlancs(ligne.substr(egal + 1));
        if (valeur == "oui" || valeur == "non") {
            voix = valeur == "oui";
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

bool voixDemandee(const std::vector<std::string>& arguments, const Environnement& environnement) {
    std::optional<bool> voix;
    // The last flag wins: "--voix --sans-voix" gives false. Other arguments are passed over.
    for (const std::string& argument : arguments) {
        if (argument == "--voix") {
            voix = true;
        } else if (argument == "--sans-voix") {
            voix = false;
        }
    }
    if (voix) {
        return *voix;
    }
    if (const auto compte = voixDuFichier(dossierXdg(environnement, "XDG_CONFIG_HOME", ".config") /
                                          fichierReglages)) {
        return *compte;
    }
    std::string dossiers = environnement("XDG_CONFIG_DIRS").value_or("");
    if (dossiers.empty()) {
        dossiers = "/etc/xdg";
    }
    std::istringstream liste(dossiers);
    std::string dossier;
    while (std::getline(liste, dossier, ':')) {
        // Relative and empty entries are skipped: "/a::b:/c" reads only from /a and /c, in that
        // order.
        if (dossier.empty() || dossier.front() != '/') {
            continue;
        }
        if (const auto systeme = voixDuFichier(std::filesystem::path(dossier) / fichierReglages)) {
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
