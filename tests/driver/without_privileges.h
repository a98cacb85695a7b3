#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

// Runs `scenario` in a child process, as the user nobody (`personne`) when the tests run as
// root: root is refused nothing by the permission bits. Returns what the scenario reported, or
// nothing if the child failed. What nobody is to reach must be open to any user on the way.
//
// The child is forked, and a fork of a process that runs other threads may call only
// async-signal-safe functions until it execs: a process with more than one thread throws
// std::logic_error rather than fork. ctest runs each test in a process of its own, which has
// started no thread yet.
std::optional<std::vector<std::string>> sansPrivileges(
    const std::function<std::vector<std::string>()>& scenario);
