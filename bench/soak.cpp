#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "endurance.h"
#include "recorded_game.h"

namespace {

long picMemoireKo() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What the heap holds at this moment, in kB: the program's data, unlike the peak of pages.
long tasKo() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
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
    long tasA100 = 0;
    long tasFinal = 0;
    DossierJetable dossier;
    const double debut = cpuS();
    const BilanEndurance bilan = endurance(dossier.chemin(), series, 20240611, [&](int n) {
        if (n == echantillon) {
            picA100 = picMemoireKo();
            tasA100 = tasKo();
        }
        if (n == series) {
            tasFinal = tasKo();
        }
    });
    const double cpu = cpuS() - debut;
    const long picFinal = picMemoireKo();
    for (const std::string& ecart : bilan.ecarts) {
        std::fprintf(stderr, "%s\n", ecart.c_str());
    }
    const double rapport = picA100 > 0 ? static_cast<double>(picFinal) / picA100 : 0.0;
    std::printf(
        "soak series %d lines %d gaps %zu rss_100_kb %ld rss_end_kb %ld ratio %.4f heap_100_kb %ld "
        "heap_end_kb %ld cpu_s %.2f\n",
        bilan.series, bilan.lignesAttendues, bilan.ecarts.size(), picA100, picFinal, rapport,
        tasA100, tasFinal, cpu);
    // A line lost, doubled or out of order fails the run; the memory figures are for the reader.
    return bilan.ecarts.empty() && bilan.series == series ? 0 : 1;
}
