#include "child_process.h"

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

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
        std::string rapport;
        int code = 0;
        try {
            scenario(rapport);
        } catch (const std::exception& e) {
            rapport += std::string("exception : ") + e.what() + "\n";
            code = 2;
        }
        for (std::size_t ecrit = 0; ecrit < rapport.size();) {
            const ssize_t n = ::write(tube[1], rapport.data() + ecrit, rapport.size() - ecrit);
            if (n <= 0) {
                break;
            }
            ecrit += static_cast<std::size_t>(n);
        }
        // No destructor of the parent's objects may run twice.
        ::_exit(code);
    }
    ::close(tube[1]);
    FinEnfant fin;
    const auto limite = std::chrono::steady_clock::now() + delai;
    char morceau[4096];
    for (;;) {
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
            limite - std::chrono::steady_clock::now());
        if (reste.count() <= 0) {
            break;
        }
        pollfd attente{tube[0], POLLIN, 0};
        if (::poll(&attente, 1, static_cast<int>(reste.count())) <= 0) {
            continue;
        }
        const ssize_t n = ::read(tube[0], morceau, sizeof morceau);
        if (n <= 0) {
            break;  // the child closed its end: it has ended
        }
        fin.sortie.append(morceau, static_cast<std::size_t>(n));
    }
    ::close(tube[0]);
    int statut = 0;
    while (std::chrono::steady_clock::now() < limite) {
        const pid_t r = ::waitpid(pid, &statut, WNOHANG);
        if (r == pid) {
            fin.termine = true;
            break;
        }
        pollfd rien{-1, 0, 0};
        ::poll(&rien, 0, 10);
    }
    if (!fin.termine) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &statut, 0);
        return fin;
    }
    if (WIFSIGNALED(statut)) {
        fin.signal = WTERMSIG(statut);
    } else if (WIFEXITED(statut)) {
        fin.code = WEXITSTATUS(statut);
    }
    return fin;
}

bool devenirPersonne() {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(personne) != 0 || ::setuid(personne) != 0)) {
        return false;
    }
    return ::geteuid() != 0;
}
