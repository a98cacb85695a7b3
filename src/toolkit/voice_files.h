#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tk {

enum class WavCheck { Good, Missing, Unreadable, NotRegular, TooLarge, TooLong, NotWav };

// Every phrase is played as 16-bit mono at this rate, whatever its file's format: one output
// serves them all, without being opened again for each.
constexpr int voiceRate = 48000;
// A phrase is a sentence: a file larger or longer is not one, and is never read whole.
constexpr std::uintmax_t largestVoiceFile = 10 * 1000 * 1000;
constexpr int longestPhraseSeconds = 30;

using Samples = std::vector<std::int16_t>;

struct Wav {
    WavCheck check = WavCheck::NotWav;
    std::shared_ptr<const Samples> samples;  // at voiceRate, when check is Good
};

// Decodes a RIFF WAVE of PCM samples (8-bit unsigned, 16, 24 or 32-bit signed, 32 or 64-bit
// float, WAVE_FORMAT_EXTENSIBLE included), of one to eight channels, into mono at voiceRate.
// Only a regular file is opened, and never so as to block. A recording cut short may declare
// more data than the file holds: what is there plays.
Wav decodeWav(const std::filesystem::path& file);
inline WavCheck checkWav(const std::filesystem::path& file) {
    return decodeWav(file).check;
}

struct VoiceFile {
    std::filesystem::path file;
    std::shared_ptr<const Samples> samples;

    friend bool operator==(const VoiceFile& found, const std::filesystem::path& file) {
        return found.file == file;
    }
};

// Finds the file that says a phrase: "<phrase>.wav" in the first of the folders that holds one
// that plays, decoded. A file passed over, and a phrase that no folder has, is told once
// through `report`. A folder that does not exist is passed over without a word: it is an
// override not made. A file is decoded again only once it has changed.
class PhraseFiles {
public:
    using Report = std::function<void(const std::string& message)>;
    PhraseFiles(std::vector<std::filesystem::path> folders, Report report);

    std::optional<VoiceFile> find(const std::string& phrase);

    // A file as last decoded, known by its identity on the disk.
    struct Decoded {
        std::uintmax_t device = 0, inode = 0, size = 0;
        std::int64_t modified = 0;
        Wav wav;
    };

private:
    void reportOnce(const std::string& message);

    std::vector<std::filesystem::path> folders_;
    std::map<std::filesystem::path, Decoded> decoded_;
    Report report_;
    std::set<std::string> reported_;
};

}  // namespace tk
