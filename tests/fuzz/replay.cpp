#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fuzz target's own entry point, as libFuzzer calls it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille);

// Replays corpus files through a fuzz target without libFuzzer: one file, one input. A target
// that finds a broken rule aborts, and the run fails.
int main(int argc, char** argv) {
    std::vector<std::filesystem::path> fichiers;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path chemin = argv[i];
        if (std::filesystem::is_directory(chemin)) {
            for (const auto& entree : std::filesystem::directory_iterator(chemin)) {
                if (entree.is_regular_file()) {
                    fichiers.push_back(entree.path());
                }
            }
        } else {
            fichiers.push_back(chemin);
        }
    }
    std::sort(fichiers.begin(), fichiers.end());
    for (const auto& fichier : fichiers) {
        std::ifstream flux(fichier, std::ios::binary);
        const std::string contenu{std::istreambuf_iterator<char>(flux),
                                  std::istreambuf_iterator<char>()};
        std::printf("%s\n", fichier.filename().c_str());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(contenu.data()),
                               contenu.size());
    }
    std::printf("%zu inputs replayed\n", fichiers.size());
    // An empty corpus would prove nothing.
    return fichiers.empty() ? 1 : 0;
}
