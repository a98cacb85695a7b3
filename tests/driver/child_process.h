#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

// A scenario run in a child process, so that it may kill itself or change its user without
// touching the test that started it.
struct FinEnfant {
    bool termine = false;  // ended before the deadline
    int signal = 0;        // the signal that ended it, or 0
    int code = -1;         // its exit code when it exited
    std::string sortie;    // what it wrote to its report
};

// Runs `scenario` in a forked child; what it writes to the stream comes back in `sortie`. A
// child still running at the deadline is killed and reported as not ended.
FinEnfant dansUnEnfant(const std::function<void(std::string& rapport)>& scenario,
                       std::chrono::seconds delai = std::chrono::seconds(60));

// The user nobody and the group nogroup.
inline constexpr uid_t personne = 65534;

// In a child run as root: becomes nobody, whom the permission bits refuse what they refuse
// any user (root is refused nothing). Run as another user: stays that user. False when root
// could not give its rights up.
bool devenirPersonne();
