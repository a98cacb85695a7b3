#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "first_paint.h"
#include "game.h"
#include "game/voice_setting.h"
#include "toolkit/qt/qt_application.h"

// The game's own start-up, as main() makes it with the voice off, stopped after its first
// paint: the settings files are read, the voice is not turned on.
int main(int argc, char** argv) {
    tk::qt::QtApplication application(argc, argv);
    QuitAfterFirstPaint quit;
    qApp->installEventFilter(&quit);
    application.setIcon("logo");
    Jeu jeu(application);
    const Environnement environnement = [](const std::string& nom) -> std::optional<std::string> {
        if (const char* valeur = std::getenv(nom.c_str())) {
            return std::string(valeur);
        }
        return std::nullopt;
    };
    const bool voix = voixDemandee(
        std::vector<std::string>(argv + 1, argv + argc), environnement,
        [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); });
    if (voix) {
        std::fprintf(stderr, "the bench measures the start-up with the voice off\n");
        return EXIT_FAILURE;
    }
    jeu.montrer();
    application.run();
    return 0;
}
