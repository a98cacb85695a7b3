#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "game.h"
#include "game/voice_setting.h"
#include "toolkit/qt/qt_application.h"

namespace {

std::optional<std::string> variable(const std::string& nom) {
    // An unset variable gives a null pointer, which std::string must not receive; one set to
    // nothing stays an empty string.
    if (const char* valeur = std::getenv(nom.c_str())) {
        return std::string(valeur);
    }
    return std::nullopt;
}

void surLaSortieDErreur(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
}

// The build tree keeps the rendered phrases beside the program; an installed game has them
// in its data folder.
std::filesystem::path phrasesIntegrees() {
    std::error_code erreur;
    const auto programme = std::filesystem::read_symlink("/proc/self/exe", erreur);
    const auto voisines = programme.parent_path() / "voix";
    // The error is tested first: a failed link read leaves an empty path, and "voix" would then be
    // sought in the working directory.
    if (!erreur && std::filesystem::is_directory(voisines, erreur)) {
        return voisines;
    }
    return BOULIER_VOIX_INSTALLEE;
}

}  // namespace

int main(int argc, char** argv) {
    tk::qt::QtApplication application(argc, argv);
    application.setIcon("logo");
    Jeu jeu(application);
    // The application has taken Qt's own options out of argv: what is left is the game's.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (voixDemandee(arguments, variable, surLaSortieDErreur)) {
        application.voice().enable(dossiersDeVoix(jeu.form1.racine, variable, phrasesIntegrees()));
    }
    jeu.montrer();
    application.run();
    return 0;
}
