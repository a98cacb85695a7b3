/*
 * Finds a playable WAV file for a phrase by trying a list of folders in order. find builds a
 * candidate path in each folder and hands it to checkWav, which looks at the 12-byte RIFF header
 * and then lets checkChunks walk the chunks from where the stream stands. The first good file ends
 * the search; other outcomes become French messages, filtered through the set of messages already
 * told.
 */
#include "toolkit/voice_files.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace tk {
namespace {

constexpr std::uint16_t pcm = 1;
constexpr std::uint16_t ieeeFloat = 3;
constexpr std::uint16_t extensible = 0xFFFE;
constexpr std::uint32_t formatSize = 16;

// Starts at the last byte, so the first one ends up lowest: 44 AC 00 00 gives 0xAC44, which is
// 44100. The result holds at most four bytes.
std::uint32_t little(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// A short read counts as failure even when some bytes arrived, so callers never decode a
// half-filled buffer.
bool readExactly(std::ifstream& in, unsigned char* bytes, std::streamsize count) {
    in.read(reinterpret_cast<char*>(bytes), count);
    return in.gcount() == count;
}

// Needs the 16 bytes of a fmt chunk's body. The fields at offsets 8 to 13 are not looked at, and
// an extensible format is accepted without reading its sub-format.
bool goodFormat(const unsigned char* format) {
    const auto code = static_cast<std::uint16_t>(little(format, 2));
    const auto channels = little(format + 2, 2);
    const auto rate = little(format + 4, 4);
    const auto bits = little(format + 14, 2);
    const bool known = code == pcm || code == ieeeFloat || code == extensible;
    const bool sane = channels >= 1 && channels <= 8 && rate >= 4000 && rate <= 192000;
    return known && sane && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

// A recording cut short may declare more data than the file holds: what is there plays.
WavCheck checkChunks(std::ifstream& in) {
    bool formatSeen = false;
    std::array<unsigned char, 8> header{};
    // A skip past the end of the file makes the next header read come up short, which ends the
    // loop with NotWav.
    while (readExactly(in, header.data(), header.size())) {
        const std::uint32_t size = little(header.data() + 4, 4);
        const std::string id(reinterpret_cast<const char*>(header.data()), 4);
        if (id == "fmt ") {
            std::array<unsigned char, formatSize> format{};
            if (size < formatSize || !readExactly(in, format.data(), format.size()) ||
                !goodFormat(format.data())) {
                return WavCheck::NotWav;
            }
            formatSeen = true;
            // Chunks are padded to an even length. With size 18, 16 bytes are already read and 2
            // are skipped; the test above keeps this unsigned subtraction from wrapping.
            in.seekg(size - formatSize + (size & 1), std::ios::cur);
        } else if (id == "data") {
            unsigned char first = 0;
            // A fmt chunk must come before the data. Reading one byte proves that some sound is
            // there, whatever size is declared.
            return formatSeen && size > 0 && readExactly(in, &first, 1) ? WavCheck::Good
                                                                        : WavCheck::NotWav;
        } else {
            // Widened before adding the pad byte, so that a size of 0xFFFFFFFF does not wrap to 0.
            in.seekg(std::streamoff(size) + (size & 1), std::ios::cur);
        }
    }
    return WavCheck::NotWav;
}

}  // namespace

WavCheck checkWav(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // A status that could not be obtained at all also counts as Missing.
    if (!std::filesystem::exists(status)) {
        return WavCheck::Missing;
    }
    std::ifstream in(file, std::ios::binary);
    if (!std::filesystem::is_regular_file(status) || !in) {
        return WavCheck::Unreadable;
    }
    std::array<unsigned char, 12> riff{};
    if (!readExactly(in, riff.data(), riff.size())) {
        // A folder opens but gives nothing to read.
        return in.bad() ? WavCheck::Unreadable : WavCheck::NotWav;
    }
    const std::string tag(reinterpret_cast<const char*>(riff.data()), 4);
    const std::string kind(reinterpret_cast<const char*>(riff.data()) + 8, 4);
    if (tag != "RIFF" || kind != "WAVE") {
        return WavCheck::NotWav;
    }
    return checkChunks(in);
}

PhraseFiles::PhraseFiles(std::vector<std::filesystem::path> folders, Report report)
    : folders_(std::move(folders)), report_(std::move(report)) {}

std::optional<std::filesystem::path> PhraseFiles::find(const std::string& phrase) {
    // A slash would make the phrase a path into another folder; such a phrase is turned down
    // without a report.
    if (phrase.empty() || phrase.find('/') != std::string::npos) {
        return std::nullopt;
    }
    for (const auto& folder : folders_) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            continue;
        }
        const auto file = folder / (phrase + ".wav");
        switch (checkWav(file)) {
            case WavCheck::Good:
                return file;
            case WavCheck::Missing:
                reportOnce("voix : " + file.string() + " manque ; la phrase est prise plus loin.");
                break;
            case WavCheck::Unreadable:
                reportOnce("voix : " + file.string() +
                           " ne peut pas être lu ; la phrase est prise plus loin.");
                break;
            case WavCheck::NotWav:
                reportOnce("voix : " + file.string() +
                           " n'est pas un fichier WAV ; la phrase est prise plus loin.");
                break;
        }
    }
    reportOnce("voix : aucun fichier ne dit la phrase « " + phrase + " » ; elle n'est pas dite.");
    return std::nullopt;
}

void PhraseFiles::reportOnce(const std::string& message) {
    // The whole text is the key, so the same file is told again if it later fails for another
    // reason.
    if (reported_.insert(message).second && report_) {
        report_(message);
    }
}

}  // namespace tk
