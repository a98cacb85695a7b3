#pragma once

#include <filesystem>
#include <string>

// A new empty folder below `base`, removed with all it holds.
class DossierJetable {
public:
    explicit DossierJetable(
        const std::filesystem::path& base = std::filesystem::temp_directory_path());
    ~DossierJetable();
    DossierJetable(const DossierJetable&) = delete;
    DossierJetable& operator=(const DossierJetable&) = delete;

    const std::filesystem::path& chemin() const { return chemin_; }

private:
    std::filesystem::path chemin_;
};

// The file's bytes, or "" when it cannot be read.
std::string contenuFichier(const std::filesystem::path& chemin);
