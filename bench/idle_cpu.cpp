#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "game.h"
#include "scratch_folder.h"
#include "toolkit/qt/qt_application.h"

namespace {

double cpuS() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double murS() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

// The CPU the real game takes while it waits on its entry screen, where only Timer1 ticks.
// The count starts once start-up has settled.
int main(int argc, char** argv) {
    const char* reglage = std::getenv("IDLE_SECONDS");
    const int secondes = reglage != nullptr ? std::atoi(reglage) : 60;
    const int repos = 2000;  // ms after the window is shown
    DossierJetable dossier;
    tk::qt::QtApplication application(argc, argv);
    application.setIcon("logo");
    Jeu jeu(application, dossier.chemin());
    jeu.montrer();

    double cpu0 = 0, mur0 = 0;
    int ticks0 = 0;
    QTimer::singleShot(repos, qApp, [&] {
        cpu0 = cpuS();
        mur0 = murS();
        ticks0 = jeu.form1.etat.compteurTemps;
    });
    QTimer::singleShot(repos + secondes * 1000, qApp, [&] {
        const double cpu = cpuS() - cpu0;
        const double mur = murS() - mur0;
        std::printf("idle_cpu seconds %.1f cpu_ms %.1f percent %.3f timer1_ticks %d\n", mur,
                    cpu * 1e3, 100.0 * cpu / mur, jeu.form1.etat.compteurTemps - ticks0);
        QApplication::quit();
    });
    application.run();
    return 0;
}
