/*
 * Turns a phrase into mono samples at voiceRate by trying its WAV file in one folder after another
 * until one plays. find hands each path to decode, which opens the file, checks its kind and size,
 * then returns the result it kept or reads the bytes. decodeBytes walks the RIFF chunks,
 * readFormat vets the format, and convert mixes and resamples what sampleAt reads. A file that
 * cannot be played comes back as a WavCheck value, which find turns into a message. Kept results
 * and told messages last as long as the PhraseFiles object.
 */
#include "toolkit/voice_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>

namespace tk {
namespace {

constexpr std::uint16_t pcm = 1;
constexpr std::uint16_t ieeeFloat = 3;
constexpr std::uint16_t extensible = 0xFFFE;
constexpr std::size_t formatSize = 16;
// The GUID of an extensible format's subformat, after its first two bytes (the format code).
constexpr std::array<unsigned char, 14> guidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Builds the number from the last byte down, so the machine's own byte order does not matter: 80
// BB 00 00 gives 0xBB80, or 48000. The caller makes sure that count bytes, at most 4, are there.
std::uint32_t little(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// A code of 0 means no accepted format: decodeBytes uses it both to refuse a bad format chunk and
// to notice data that comes before one.
struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    std::uint32_t rate = 0;
    int bytes = 0;  // per sample of one channel
};

// The format chunk's fields, or a code of 0 where they are not samples the voice can play.
Format readFormat(const unsigned char* chunk, std::size_t size) {
    Format format;
    if (size < formatSize) {
        return format;
    }
    std::uint16_t code = static_cast<std::uint16_t>(little(chunk, 2));
    const auto channels = static_cast<int>(little(chunk + 2, 2));
    const std::uint32_t rate = little(chunk + 4, 4);
    const auto blockAlign = static_cast<int>(little(chunk + 12, 2));
    const auto bits = static_cast<int>(little(chunk + 14, 2));
    if (code == extensible) {
        // The 24 extra bytes end with the 16 of the GUID, whose first two, at offset 24, hold the
        // real format code. The length is tested first because the comparison reads up to byte 40.
        if (size < formatSize + 24 ||
            !std::equal(guidTail.begin(), guidTail.end(), chunk + formatSize + 10)) {
            return format;
        }
        code = static_cast<std::uint16_t>(little(chunk + formatSize + 8, 2));
    }
    // A recorder may store 12 or 20-bit samples in a wider container: the block says which.
    const int bytes = channels > 0 ? blockAlign / channels : 0;
    const bool integers = code == pcm && bytes >= 1 && bytes <= 4;
    const bool floats = code == ieeeFloat && (bytes == 4 || bytes == 8);
    // The equality refuses a block that does not divide evenly: 7 bytes for 2 channels give 3
    // each, and 2 * 3 is not 7. Once accepted, channels, bytes and rate are nonzero, which the
    // later divisions need.
    const bool sane = channels >= 1 && channels <= 8 && rate >= 4000 && rate <= 192000 &&
                      blockAlign == channels * bytes && bits >= 1 && bits <= bytes * 8;
    if ((integers || floats) && sane) {
        format = {code, channels, rate, bytes};
    }
    return format;
}

// One sample of one channel, from -1 to 1.
double sampleAt(const unsigned char* at, const Format& format) {
    if (format.code == ieeeFloat) {
        double value = 0;
        if (format.bytes == 4) {
            float single = 0;
            const std::uint32_t bits = little(at, 4);
            std::memcpy(&single, &bits, 4);
            value = single;
        } else {
            const std::uint64_t bits = little(at, 4) | (std::uint64_t{little(at + 4, 4)} << 32);
            std::memcpy(&value, &bits, 8);
        }
        // A NaN would pass through clamp and reach lround in convert, so it becomes silence, as
        // infinities do.
        return std::isfinite(value) ? std::clamp(value, -1.0, 1.0) : 0.0;
    }
    if (format.bytes == 1) {
        return (at[0] - 128) / 128.0;  // 8-bit samples alone are unsigned
    }
    const int bits = format.bytes * 8;
    // Moving the sample to the top of 32 bits puts its sign on bit 31, and one divisor then suits
    // every width: 16-bit 0xC000 becomes 0xC0000000, read as -1073741824, which gives -0.5.
    const std::uint32_t raw = little(at, format.bytes) << (32 - bits);
    std::int32_t value = 0;
    std::memcpy(&value, &raw, 4);
    return value / 2147483648.0;
}

// Mono at voiceRate: the channels averaged, then linear interpolation between the file's
// samples, which is plenty for a voice.
std::shared_ptr<const Samples> convert(const unsigned char* data, std::size_t frames,
                                       const Format& format) {
    std::vector<double> mono(frames);
    const std::size_t frameSize = static_cast<std::size_t>(format.channels * format.bytes);
    for (std::size_t i = 0; i < frames; ++i) {
        double sum = 0;
        for (int c = 0; c < format.channels; ++c) {
            sum +=
                sampleAt(data + i * frameSize + static_cast<std::size_t>(c * format.bytes), format);
        }
        mono[i] = sum / format.channels;
    }
    // The file frames that pass per output sample: at 44100 Hz, 0.91875, so 44100 frames give
    // 48000 samples. Output sample 1 lies at 0.91875 and takes 8.125% of frame 0 and 91.875% of
    // frame 1.
    const double step = static_cast<double>(format.rate) / voiceRate;
    const auto count = static_cast<std::size_t>(std::llround(frames / step));
    auto samples = std::make_shared<Samples>(count);
    for (std::size_t k = 0; k < count; ++k) {
        const double at = k * step;
        // frames must be at least 1 here; decodeBytes returns earlier when there is none. The last
        // frame has no successor and is held.
        const auto i = std::min(static_cast<std::size_t>(at), frames - 1);
        const double next = i + 1 < frames ? mono[i + 1] : mono[i];
        const double value = mono[i] + (next - mono[i]) * (at - static_cast<double>(i));
        (*samples)[k] = static_cast<std::int16_t>(
            std::lround(std::clamp(value, -1.0, 1.0) * (value < 0 ? 32768.0 : 32767.0)));
    }
    return samples;
}

// wav starts as NotWav, so a return that sets no check reports that. The format chunk must come
// before the data, and the first data chunk ends the walk.
Wav decodeBytes(const std::vector<unsigned char>& bytes) {
    Wav wav;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return wav;
    }
    Format format;
    std::size_t at = 12;
    while (bytes.size() - at >= 8) {
        const unsigned char* header = bytes.data() + at;
        const std::size_t left = bytes.size() - at - 8;
        const std::size_t size = little(header + 4, 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            format = readFormat(header + 8, std::min(size, left));
            if (format.code == 0) {
                return wav;
            }
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (format.code == 0) {
                return wav;
            }
            // A recording cut short: its header declares more than the file holds.
            const std::size_t frameSize = static_cast<std::size_t>(format.channels * format.bytes);
            const std::size_t frames = std::min(size, left) / frameSize;
            if (frames == 0) {
                return wav;
            }
            // Counted on the frames really present, and before convert allocates for them. At
            // 48000 Hz the limit is 1440000 frames; exactly 30 seconds still passes.
            if (frames > std::size_t{format.rate} * longestPhraseSeconds) {
                wav.check = WavCheck::TooLong;
                return wav;
            }
            wav.samples = convert(header + 8, frames, format);
            wav.check = WavCheck::Good;
            return wav;
        }
        // An odd chunk is followed by a pad byte: a size of 5 moves on by 8 + 5 + 1 = 14. Stopping
        // at a chunk that overruns the file keeps at within bytes.size(), or the unsigned
        // subtraction in the loop condition would wrap.
        if (size + (size & 1) > left) {
            break;
        }
        at += 8 + size + (size & 1);
    }
    return wav;
}

// Closes the file on every way out of decode. Copying is barred because two owners would close the
// same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Opens the file without waiting on it (a named pipe would hold the window until someone
// wrote into it), and decodes it unless it is the one decoded last time.
Wav decode(const std::filesystem::path& file, PhraseFiles::Decoded* known) {
    Wav wav;
    const Descriptor in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (in.get() < 0) {
        wav.check = errno == ENOENT || errno == ENOTDIR ? WavCheck::Missing : WavCheck::Unreadable;
        return wav;
    }
    struct stat status {};
    // Asks about the open descriptor, not the path, so the status and the bytes read belong to the
    // same file even if the path is replaced meanwhile.
    if (::fstat(in.get(), &status) != 0) {
        wav.check = WavCheck::Unreadable;
        return wav;
    }
    if (!S_ISREG(status.st_mode)) {
        wav.check = WavCheck::NotRegular;
        return wav;
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > largestVoiceFile) {
        wav.check = WavCheck::TooLarge;
        return wav;
    }
    const std::int64_t modified =
        std::int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
    // A match shares the samples already decoded. Only a Good result is reused; a file that failed
    // is examined again at each request.
    if (known != nullptr && known->wav.check == WavCheck::Good && known->device == status.st_dev &&
        known->inode == status.st_ino && known->size == size && known->modified == modified) {
        return known->wav;
    }
    std::vector<unsigned char> bytes(size);
    std::size_t read = 0;
    // One read may give fewer bytes than asked, or be interrupted by a signal, so it repeats until
    // the buffer is full or the file ends.
    while (read < bytes.size()) {
        const ssize_t got = ::read(in.get(), bytes.data() + read, bytes.size() - read);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            wav.check = WavCheck::Unreadable;
            return wav;
        }
        if (got == 0) {
            break;  // shortened meanwhile: what was read is what there is
        }
        read += static_cast<std::size_t>(got);
    }
    bytes.resize(read);
    wav = decodeBytes(bytes);
    if (known != nullptr) {
        *known = {status.st_dev, status.st_ino, size, modified, wav};
    }
    return wav;
}

}  // namespace

Wav decodeWav(const std::filesystem::path& file) {
    return decode(file, nullptr);
}

PhraseFiles::PhraseFiles(std::vector<std::filesystem::path> folders, Report report)
    : folders_(std::move(folders)), report_(std::move(report)) {}

std::optional<VoiceFile> PhraseFiles::find(const std::string& phrase) {
    // A slash would let the phrase name a file outside the folder. Both cases are answered without
    // a message.
    if (phrase.empty() || phrase.find('/') != std::string::npos) {
        return std::nullopt;
    }
    for (const auto& folder : folders_) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            continue;
        }
        const auto file = folder / (phrase + ".wav");
        // The first lookup creates an entry whose check is NotWav, so decode cannot mistake it for
        // a kept result.
        const Wav wav = decode(file, &decoded_[file]);
        const std::string passed = "voix : " + file.string();
        const std::string further = " ; la phrase est prise plus loin.";
        switch (wav.check) {
            case WavCheck::Good:
                return VoiceFile{file, wav.samples};
            case WavCheck::Missing:
                reportOnce(passed + " manque" + further);
                break;
            case WavCheck::Unreadable:
                reportOnce(passed + " ne peut pas être lu" + further);
                break;
            case WavCheck::NotRegular:
                reportOnce(passed + " n'est pas un fichier ordinaire" + further);
                break;
            case WavCheck::TooLarge:
                reportOnce(passed + " dépasse 10 Mo" + further);
                break;
            case WavCheck::TooLong:
                reportOnce(passed + " dure plus de 30 secondes" + further);
                break;
            case WavCheck::NotWav:
                reportOnce(passed + " n'est pas un fichier WAV que la voix sait jouer" + further);
                break;
        }
    }
    reportOnce("voix : aucun fichier ne dit la phrase « " + phrase + " » ; elle n'est pas dite.");
    return std::nullopt;
}

// The whole text is the key, so a file that later fails for another reason is told again.
void PhraseFiles::reportOnce(const std::string& message) {
    if (reported_.insert(message).second && report_) {
        report_(message);
    }
}

}  // namespace tk
