/*
 * Reads whole files as bytes and keeps a uniquely named folder for the lifetime of an object.
 */
#include "scratch_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

std::string contenuFichier(const std::filesystem::path& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

DossierJetable::DossierJetable(const std::filesystem::path& base) {
    std::string modele = (base / "boulier-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so modele holds the real name afterwards.
    if (::mkdtemp(modele.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + modele);
    }
    chemin_ = modele;
}

DossierJetable::~DossierJetable() {
    std::error_code ignore;
    // The error_code overload does not throw for a failed removal, which a destructor must not do.
    std::filesystem::remove_all(chemin_, ignore);
}
