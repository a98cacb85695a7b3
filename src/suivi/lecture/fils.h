#pragma once

#include <thread>
#include <vector>

namespace suivi {

// Runs `travail` on `fils` threads at once, this one among them, and returns once every one
// is done. Each takes its share of the work from a counter the work shares.
template <typename Travail>
void surPlusieursFils(unsigned fils, const Travail& travail) {
    std::vector<std::thread> autres;
    for (unsigned k = 1; k < fils; ++k) {
        autres.emplace_back(travail);
    }
    travail();
    for (std::thread& t : autres) {
        t.join();
    }
}

}  // namespace suivi
