#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "recorded_game.h"
#include "unit1/form1.h"

namespace {

double cpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// User and system CPU of the whole process so far, in ms.
std::pair<double, double> utilisateurSysteme() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {ms(usage.ru_utime), ms(usage.ru_stime)};
}

}  // namespace

// The CPU time of one whole series on the recording toolkit, from "Commencer" to the line
// written in the pupil's file: 100 ticks of the series clock, the ticks of Timer1 and of the
// pauses, eight answers, the gauge and the score drawn at every tick, the rewrite of the file.
int main(int argc, char** argv) {
    const int series = argc > 1 ? std::atoi(argv[1]) : 300;
    // BENCH_DIR puts the pupil folder elsewhere, /dev/shm to leave the disk out.
    const char* ailleurs = std::getenv("BENCH_DIR");
    const DossierJetable dossier(ailleurs != nullptr ? std::filesystem::path(ailleurs)
                                                     : std::filesystem::temp_directory_path());
    Partie partie(dossier.chemin(), 1);
    partie.inscrire("Lucas");
    partie.choisir("Lucas");
    partie.app.click(partie.form1.BitBtn1);
    std::vector<double> durees;
    const auto [utilisateur0, systeme0] = utilisateurSysteme();
    for (int i = 0; i < series; ++i) {
        const double debut = cpuMs();
        partie.commencer();
        // Under ten points: the level stays, so every series is alike.
        for (int k = 0; k < 8; ++k) {
            partie.repondre(k % 3 != 0);
        }
        partie.finirSerie();
        durees.push_back(cpuMs() - debut);
        partie.oublier();
        partie.app.click(partie.form1.BitBtn2);
    }
    if (!partie.app.errors().empty()) {
        std::fprintf(stderr, "error box: %s\n", partie.app.errors().front().c_str());
        return 1;
    }
    // The split between user and system time is only known for the whole run.
    const auto [utilisateur, systeme] = utilisateurSysteme();
    std::sort(durees.begin(), durees.end());
    std::printf("series_cpu_ms median %.3f p10 %.3f p90 %.3f user %.3f system %.3f series %d\n",
                durees[durees.size() / 2], durees[durees.size() / 10],
                durees[durees.size() * 9 / 10], (utilisateur - utilisateur0) / series,
                (systeme - systeme0) / series, series);
    return 0;
}
