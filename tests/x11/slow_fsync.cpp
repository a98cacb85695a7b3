// Preloaded into the real game by the tests that send a signal during the write itself: the
// first fsync of one of the game's temporary files in the pupil folder makes the file named by
// BOULIER_FSYNC_EN_COURS, then waits until the file named by BOULIER_FSYNC_REPRISE exists (30 s
// at most) before it syncs, so that the test's signal arrives while the write is held there.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

namespace {

bool temporaireDuJeu(int descripteur) {
    char lien[64];
    std::snprintf(lien, sizeof lien, "/proc/self/fd/%d", descripteur);
    char cible[PATH_MAX];
    const ssize_t n = ::readlink(lien, cible, sizeof cible - 1);
    if (n <= 0) {
        return false;
    }
    const std::string_view chemin(cible, static_cast<std::size_t>(n));
    const std::string_view nom = chemin.substr(chemin.rfind('/') + 1);
    return nom.starts_with(".~boulier-") && nom != ".~boulier-verrou.tmp" &&
           nom != ".~boulier-reservation.tmp";
}

void retenir() {
    const char* enCours = std::getenv("BOULIER_FSYNC_EN_COURS");
    const char* reprise = std::getenv("BOULIER_FSYNC_REPRISE");
    if (enCours == nullptr || reprise == nullptr) {
        return;
    }
    const int d = ::open(enCours, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (d >= 0) {
        ::close(d);
    }
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (::access(reprise, F_OK) != 0 && std::chrono::steady_clock::now() < limite) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

extern "C" int fsync(int descripteur) {
    using Fsync = int (*)(int);
    static const auto reel = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    static std::atomic<bool> retenu{false};
    const int erreur = errno;
    if (temporaireDuJeu(descripteur) && !retenu.exchange(true)) {
        retenir();
    }
    errno = erreur;
    return reel(descripteur);
}
