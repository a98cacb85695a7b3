#pragma once

#include <stdexcept>

namespace fichier {

// What a failed read or write in the pupil folder raises; its message, in French, is for the
// person in front of the program: the game's general error box, the teachers' view's message.
class Erreur : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace fichier
