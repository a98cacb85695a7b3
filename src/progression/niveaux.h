#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The 32 levels as both the game and the teachers' view read them: what one level sets (the
// activity, the numbers proposed, the abacus kind and the speed of the series clock), and the
// pass mark. A pure lookup, usable without a window.
namespace progression {

struct ParametresNiveau {
    const char* activite;      // "lire", "representer", "lire2"; nullptr: keep the current one
    std::int32_t nombreMin;    // exclusive lower bound ("lire2" has its own)
    std::int32_t nombreMax;    // inclusive upper bound
    std::int32_t typeBoulier;  // abacus kind 1, 2 or 3
    int intervalle;            // Timer2 interval in ms; a series lasts ticksParSerie of them
};

inline constexpr char lire[] = "lire";
inline constexpr char representer[] = "representer";
inline constexpr char lire2[] = "lire2";

inline constexpr int ticksParSerie = 100;
// Points in one series that pass the pupil to the next level.
inline constexpr int seuilPassage = 10;

inline constexpr int niveauxDisponibles = 32;
// Passing the last level leads back to this one, so the pupil cycles through the last four.
inline constexpr int niveauDeRetour = 29;

// The level a pupil whose file says `niveau` plays: above the last one, the level of return.
constexpr std::int32_t niveauJoue(std::int32_t niveau) {
    return niveau > niveauxDisponibles ? niveauDeRetour : niveau;
}

// Rows 1 to 32, in order.
inline constexpr std::array<ParametresNiveau, niveauxDisponibles> tableNiveaux{{
    {lire, 0, 5, 1, 500},        {representer, 0, 5, 1, 500},  {lire, 0, 6, 1, 600},
    {representer, 0, 6, 1, 600}, {lire, 0, 7, 1, 650},         {representer, 0, 7, 1, 650},
    {lire, 4, 8, 1, 700},        {representer, 4, 8, 1, 700},  {lire, 4, 9, 1, 750},
    {representer, 4, 9, 1, 750}, {lire, 0, 10, 1, 750},        {representer, 0, 10, 1, 750},
    {lire, 0, 5, 2, 500},        {lire2, 0, 5, 2, 500},        {representer, 0, 5, 2, 500},
    {lire, 0, 6, 2, 600},        {lire2, 0, 6, 2, 600},        {representer, 0, 6, 2, 600},
    {lire, 3, 8, 2, 700},        {lire2, 2, 8, 2, 700},        {representer, 3, 8, 2, 700},
    {lire, 4, 10, 2, 750},       {lire2, 2, 10, 2, 750},       {representer, 4, 10, 2, 750},
    {lire, 0, 8, 3, 700},        {representer, 0, 8, 3, 700},  {lire, 4, 9, 3, 750},
    {lire2, 5, 9, 3, 750},       {representer, 4, 9, 3, 750},  {lire, 2, 10, 3, 750},
    {lire2, 5, 10, 3, 750},      {representer, 2, 10, 3, 750},
}};

// Above the last level: the values of the level of return. Below level 1: no activity,
// numbers up to 10 on the first abacus, the slowest clock.
constexpr ParametresNiveau parametresNiveau(std::int32_t niveau) {
    if (niveau < 1) {
        return {nullptr, 0, 10, 1, 750};
    }
    return tableNiveaux[static_cast<std::size_t>(niveauJoue(niveau) - 1)];
}

// The smallest number a proposal takes. "lire2" shows two groups of beads, so at least 2; on
// the third abacus the five-block plus at least one bead, so at least 6.
constexpr std::int32_t plusPetitNombreLire2(std::int32_t typeBoulier) {
    return typeBoulier == 3 ? 6 : 2;
}
// The other activities start just above nombreMin.
constexpr std::int32_t plusPetitNombrePropose(const ParametresNiveau& niveau) {
    if (niveau.activite != nullptr && std::string_view(niveau.activite) == lire2) {
        return plusPetitNombreLire2(niveau.typeBoulier);
    }
    return niveau.nombreMin + 1;
}

constexpr int dureeSerieMs(std::int32_t niveau) {
    return ticksParSerie * parametresNiveau(niveau).intervalle;
}

// The shortest and the longest series of the 32 levels, in seconds.
constexpr bool plusRapide(const ParametresNiveau& a, const ParametresNiveau& b) {
    return a.intervalle < b.intervalle;
}
constexpr int secondesSerieLaPlusCourte() {
    const auto& niveau = *std::min_element(tableNiveaux.begin(), tableNiveaux.end(), plusRapide);
    return ticksParSerie * niveau.intervalle / 1000;
}
constexpr int secondesSerieLaPlusLongue() {
    const auto& niveau = *std::max_element(tableNiveaux.begin(), tableNiveaux.end(), plusRapide);
    return ticksParSerie * niveau.intervalle / 1000;
}

}  // namespace progression
