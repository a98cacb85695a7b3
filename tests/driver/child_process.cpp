#include "child_process.h"

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace {

using Horloge = std::chrono::steady_clock;

// The child's side: the scenario, its report down the pipe, and an end that runs no destructor
// of the parent's objects a second time.
[[noreturn]] void jouerEnfant(const std::function<void(std::string& rapport)>& scenario,
                              int sortie) {
    std::string rapport;
    int code = 0;
    try {
        scenario(rapport);
    } catch (const std::exception& e) {
        rapport += std::string("exception : ") + e.what() + "\n";
        code = 2;
    }
    for (std::size_t ecrit = 0; ecrit < rapport.size();) {
        const ssize_t n = ::write(sortie, rapport.data() + ecrit, rapport.size() - ecrit);
        if (n <= 0) {
            break;
        }
        ecrit += static_cast<std::size_t>(n);
    }
    ::_exit(code);
}

// What the child writes, until it closes its end or the time is up.
std::string lireJusquA(int entree, Horloge::time_point limite) {
    std::string lu;
    char morceau[4096];
    for (;;) {
        const auto reste =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - Horloge::now());
        if (reste.count() <= 0) {
            return lu;
        }
        pollfd attente{entree, POLLIN, 0};
        if (::poll(&attente, 1, static_cast<int>(reste.count())) <= 0) {
            continue;
        }
        const ssize_t n = ::read(entree, morceau, sizeof morceau);
        if (n <= 0) {
            return lu;  // the child closed its end: it has ended
        }
        lu.append(morceau, static_cast<std::size_t>(n));
    }
}

// How the child ended, or killed at the time limit.
void attendreFin(pid_t pid, Horloge::time_point limite, FinEnfant& fin) {
    int statut = 0;
    while (Horloge::now() < limite) {
        if (::waitpid(pid, &statut, WNOHANG) == pid) {
            fin.termine = true;
            break;
        }
        pollfd rien{-1, 0, 0};
        ::poll(&rien, 0, 10);
    }
    if (!fin.termine) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &statut, 0);
        return;
    }
    if (WIFSIGNALED(statut)) {
        fin.signal = WTERMSIG(statut);
    } else if (WIFEXITED(statut)) {
        fin.code = WEXITSTATUS(statut);
    }
}

}  // namespace

FinEnfant dansUnEnfant(const std::function<void(std::string& rapport)>& scenario,
                       std::chrono::seconds delai) {
    int tube[2];
    if (::pipe(tube) != 0) {
        throw std::runtime_error("pipe");
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork");
    }
    if (pid == 0) {
        ::close(tube[0]);
        jouerEnfant(scenario, tube[1]);
    }
    ::close(tube[1]);
    const auto limite = Horloge::now() + delai;
    FinEnfant fin;
    fin.sortie = lireJusquA(tube[0], limite);
    ::close(tube[0]);
    attendreFin(pid, limite, fin);
    return fin;
}

bool devenirPersonne() {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(personne) != 0 || ::setuid(personne) != 0)) {
        return false;
    }
    return ::geteuid() != 0;
}
