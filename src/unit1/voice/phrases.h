#pragma once

#include <optional>
#include <string>
#include <vector>

// A text of the rules that the voice says, and the name of its sound file ("<nom>.wav"),
// which a teacher's own recording takes to replace it.
struct Phrase {
    std::string nom;
    std::string texte;
};

// Every phrase the game says: the two instructions, the two messages to the pupil and the end
// panel's decision at every level it can name. The build renders each into its sound file.
const std::vector<Phrase>& phrases();

// The name of the phrase that says this text exactly; none for a text that is not said.
std::optional<std::string> nomDePhrase(const std::string& texte);
