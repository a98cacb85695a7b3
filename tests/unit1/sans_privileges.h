#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Runs `scenario` in a child process, as the user nobody (65534) when the tests run as root:
// root is refused nothing by the permission bits. Returns what the scenario reported, or
// nothing if the child failed.
std::optional<std::vector<std::string>> sansPrivileges(
    const std::function<std::vector<std::string>()>& scenario);

// The user and group the child becomes when the tests run as root.
inline constexpr unsigned personne = 65534;
