#pragma once

#include <cstdint>
#include <filesystem>

#include "driver.h"
#include "pupil_files.h"
#include "scratch_folder.h"

// The whole game on the recording toolkit with its driver: what the robustness tests, the fuzz
// targets and the benchmarks play.
class Partie : public JeuEnregistre, public Pilote {
public:
    explicit Partie(const std::filesystem::path& racine, std::uint32_t graine = 0);

    std::filesystem::path dossierEleves() const;

    // Forgets what the recording toolkit logged and drew so far, so that a long run keeps
    // only the game's own memory.
    void oublier();

    TForm1& form1;
};
