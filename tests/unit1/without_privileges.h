#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

// Runs `scenario` in a child process, as the user nobody (`personne`) when the tests run as
// root: root is refused nothing by the permission bits. Returns what the scenario reported, or
// nothing if the child failed.
std::optional<std::vector<std::string>> sansPrivileges(
    const std::function<std::vector<std::string>()>& scenario);
