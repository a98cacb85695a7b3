#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "fichier_eleve.h"
#include "progression/format.h"
#include "suivi/lecture/releve.h"

// What reading a pupil's file costs in memory: a school keeps 300 pupils of 4,500 series each
// in one folder, and the view reads them all at once.
namespace {

// Blocks asked of the allocator, and bytes held, by this binary's own operator new.
std::size_t blocs = 0;
std::ptrdiff_t octetsTenus = 0;

}  // namespace

// Each block keeps its size ahead of it, so that the bytes given back are counted too.
void* operator new(std::size_t taille) {
    auto* bloc = static_cast<std::max_align_t*>(std::malloc(taille + sizeof(std::max_align_t)));
    if (bloc == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(bloc) = taille;
    ++blocs;
    octetsTenus += static_cast<std::ptrdiff_t>(taille);
    return bloc + 1;
}

void operator delete(void* p) noexcept {
    if (p == nullptr) {
        return;
    }
    auto* bloc = static_cast<std::max_align_t*>(p) - 1;
    octetsTenus -= static_cast<std::ptrdiff_t>(*reinterpret_cast<std::size_t*>(bloc));
    std::free(bloc);
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

// A pupil who played `series` series, a day's ten at a time, over the levels of the game.
std::string fichier(int series) {
    std::vector<std::string> lignes;
    for (int s = 0; s < series; ++s) {
        const int jour = s / 10;
        const std::string date = std::to_string(1 + jour % 28) + "/" +
                                 std::to_string(1 + jour / 28 % 12) + "/" +
                                 std::to_string(2020 + jour / 336);
        lignes.push_back(progression::ligneResultat(date, 1 + s % 32, 0, 5 + s % 6, s % 17));
    }
    return progression::fichierEleve("12", lignes);
}

struct Cout {
    std::size_t blocs;
    std::ptrdiff_t octets;  // still held once read
};

Cout lire(const std::string& contenu, suivi::Eleve& eleve) {
    const std::size_t blocsAvant = blocs;
    const std::ptrdiff_t octetsAvant = octetsTenus;
    suivi::lireContenu(eleve, contenu);
    return {blocs - blocsAvant, octetsTenus - octetsAvant};
}

TEST(LectureDUnFichier, costsNoAllocationPerLine) {
    const std::string mille = fichier(1000);
    const std::string quatreMille = fichier(4000);
    suivi::Eleve petit;
    suivi::Eleve grand;
    const Cout pourMille = lire(mille, petit);
    const Cout pourQuatreMille = lire(quatreMille, grand);
    ASSERT_EQ(petit.nombreSeries(), 1000u);
    ASSERT_EQ(grand.nombreSeries(), 4000u);
    // The same few blocks whatever the length: the history, the level line, a shared pointer.
    EXPECT_LE(pourQuatreMille.blocs, pourMille.blocs + 2)
        << pourMille.blocs << " blocks for 1,000 lines, " << pourQuatreMille.blocs << " for 4,000";
}

TEST(LectureDUnFichier, keepsEightBytesASeries) {
    const std::string contenu = fichier(4500);
    suivi::Eleve eleve;
    const Cout cout = lire(contenu, eleve);
    ASSERT_EQ(eleve.nombreSeries(), 4500u);
    // 36,000 bytes of series, and room for the shared pointer's count and the level line.
    EXPECT_LE(cout.octets, 4500 * 8 + 256);
}

}  // namespace
