#pragma once

#include <stdexcept>

namespace tk {

// The error that a failed file operation raises: it ends the handling of the current event
// and its message goes to the general error box.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tk
