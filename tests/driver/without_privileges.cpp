/*
 * Runs a scenario in a forked child and carries its lines back in one string, each ended by a NUL,
 * so that a line may itself hold newlines.
 */
#include "without_privileges.h"

#include <filesystem>
#include <iterator>
#include <stdexcept>

namespace {

std::ptrdiff_t filsDuProcessus() {
    // Linux lists one entry per thread there.
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator());
}

}  // namespace

std::optional<std::vector<std::string>> sansPrivileges(
    const std::function<std::vector<std::string>()>& scenario) {
    if (const auto fils = filsDuProcessus(); fils != 1) {
        throw std::logic_error("a process of " + std::to_string(fils) +
                               " threads may not fork a scenario: run the test alone");
    }
    const FinEnfant fin = dansUnEnfant([&](std::string& rapport) {
        if (!devenirPersonne()) {
            // jouerEnfant catches this and exits with code 2, which the parent turns into nullopt.
            throw std::runtime_error("could not become nobody");
        }
        for (const std::string& ligne : scenario()) {
            rapport += ligne;
            rapport.push_back('\0');
        }
    });
    if (!fin.termine || fin.code != 0) {
        return std::nullopt;
    }
    std::vector<std::string> lignes;
    // "a\0\0" gives "a" and an empty line; an empty report gives no line.
    for (std::size_t debut = 0, bout; (bout = fin.sortie.find('\0', debut)) != std::string::npos;
         debut = bout + 1) {
        lignes.push_back(fin.sortie.substr(debut, bout - debut));
    }
    return lignes;
}
