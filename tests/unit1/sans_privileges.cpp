/*
 * Runs the scenario in a forked child and brings its lines back through a pipe, each ended by a
 * NUL byte, so a line may hold line feeds but no NUL.
 */
#include "sans_privileges.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

std::optional<std::vector<std::string>> sansPrivileges(
    const std::function<std::vector<std::string>()>& scenario) {
    int tube[2];
    if (::pipe(tube) != 0) {
        return std::nullopt;
    }
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        ::close(tube[0]);
        // Groups go first: once setuid has given up root, setgroups and setgid would be refused.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(personne) != 0 || ::setuid(personne) != 0)) {
            ::_exit(2);
        }
        if (::geteuid() == 0) {
            ::_exit(3);
        }
        std::string sortie;
        for (const std::string& ligne : scenario()) {
            sortie += ligne;
            sortie.push_back('\0');
        }
        for (std::size_t ecrit = 0; ecrit < sortie.size();) {
            const ssize_t n = ::write(tube[1], sortie.data() + ecrit, sortie.size() - ecrit);
            if (n <= 0) {
                ::_exit(4);
            }
            ecrit += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(tube[1]);
    std::string recu;
    char tampon[4096];
    // Reading to the end comes before waitpid, since a child writing more than the pipe holds
    // would block until someone reads.
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) {
        recu.append(tampon, static_cast<std::size_t>(n));
    }
    ::close(tube[0]);
    int statut = 0;
    // A failed fork also arrives here, with nothing read, and yields nullopt.
    if (enfant < 0 || ::waitpid(enfant, &statut, 0) != enfant || !WIFEXITED(statut) ||
        WEXITSTATUS(statut) != 0) {
        return std::nullopt;
    }
    std::vector<std::string> lignes;
    for (std::size_t debut = 0, fin; (fin = recu.find('\0', debut)) != std::string::npos;
         debut = fin + 1) {
        lignes.push_back(recu.substr(debut, fin - debut));
    }
    return lignes;
}
