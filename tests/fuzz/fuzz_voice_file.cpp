#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "toolkit/voice_files.h"

// Any bytes as a teacher's recording: the decoding never reads past the file, and what it
// plays is some sound no longer than the longest phrase allowed.

namespace {

// One folder for the run, removed at its end.
class Dossier {
public:
    Dossier() {
        std::string modele = (std::filesystem::temp_directory_path() / "voix-XXXXXX").string();
        if (::mkdtemp(modele.data()) == nullptr) {
            std::abort();
        }
        chemin_ = modele;
    }
    ~Dossier() {
        std::error_code ignore;
        std::filesystem::remove_all(chemin_, ignore);
    }
    Dossier(const Dossier&) = delete;
    Dossier& operator=(const Dossier&) = delete;
    std::filesystem::path fichier() const { return chemin_ / "phrase.wav"; }

private:
    std::filesystem::path chemin_;
};

std::filesystem::path fichier() {
    static const Dossier dossier;
    return dossier.fichier();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    {
        std::ofstream out(fichier(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(donnees), static_cast<std::streamsize>(taille));
    }
    const tk::Wav wav = tk::decodeWav(fichier());
    const bool bon = wav.check == tk::WavCheck::Good;
    const bool unSon =
        wav.samples != nullptr && !wav.samples->empty() &&
        wav.samples->size() <= std::size_t{tk::longestPhraseSeconds} * tk::voiceRate + 1;
    const bool refuse = wav.check == tk::WavCheck::NotWav || wav.check == tk::WavCheck::TooLong ||
                        wav.check == tk::WavCheck::TooLarge;
    if (bon ? !unSon : (!refuse || wav.samples != nullptr)) {
        std::fprintf(stderr, "a file of %zu bytes decoded as %d, %zu samples\n", taille,
                     static_cast<int>(wav.check), wav.samples ? wav.samples->size() : 0);
        std::abort();
    }
    return 0;
}
