#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "endurance.h"
#include "partie.h"

namespace {

long picMemoireKo() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double cpuS() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

// A thousand series in a row on the recording toolkit: every line found again in its pupil's
// file, once and in order, and the peak memory after 100 series against after all of them.
int main(int argc, char** argv) {
    const int series = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int echantillon = 100;
    long picA100 = 0;
    DossierJetable dossier;
    const double debut = cpuS();
    const BilanEndurance bilan = endurance(dossier.chemin(), series, 20240611, [&](int n) {
        if (n == echantillon) {
            picA100 = picMemoireKo();
        }
    });
    const double cpu = cpuS() - debut;
    const long picFinal = picMemoireKo();
    for (const std::string& ecart : bilan.ecarts) {
        std::fprintf(stderr, "%s\n", ecart.c_str());
    }
    const double rapport = picA100 > 0 ? static_cast<double>(picFinal) / picA100 : 0.0;
    std::printf(
        "soak series %d lines %d gaps %zu rss_100_kb %ld rss_end_kb %ld ratio %.4f cpu_s %.2f\n",
        bilan.series, bilan.lignesAttendues, bilan.ecarts.size(), picA100, picFinal, rapport, cpu);
    return bilan.ecarts.empty() && bilan.series == series && rapport <= 1.05 ? 0 : 1;
}
