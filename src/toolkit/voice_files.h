#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tk {

enum class WavCheck { Good, Missing, Unreadable, NotWav };

// Whether the file is a RIFF WAVE of PCM or float samples with some sound data, as Qt's
// sound effects play it. Only the header and the chunks' sizes are read.
WavCheck checkWav(const std::filesystem::path& file);

// Finds the file that says a phrase: "<phrase>.wav" in the first of the folders that holds a
// good one. A file passed over, and a phrase that no folder has, is told once through `report`.
// A folder that does not exist is passed over without a word: it is an override not made.
class PhraseFiles {
public:
    using Report = std::function<void(const std::string& message)>;
    PhraseFiles(std::vector<std::filesystem::path> folders, Report report);

    std::optional<std::filesystem::path> find(const std::string& phrase);

private:
    void reportOnce(const std::string& message);

    std::vector<std::filesystem::path> folders_;
    Report report_;
    std::set<std::string> reported_;
};

}  // namespace tk
