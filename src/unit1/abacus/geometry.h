#pragma once

// Every piece of the abacus has exactly two places per kind, one active and one inactive.
// Beads stand 46 pixels apart, so neighbouring 50-pixel controls overlap and the balls touch.
namespace geometrie {

constexpr int ecart = 46;

// Beads 1 to 5: in kind 1 pushed left against the end disc, in kind 2 right against the bar.
constexpr int gaucheActive(int type, int j) {
    return (type == 1 ? 30 : 142) + ecart * j;
}
constexpr int gaucheInactive(int type, int j) {
    return (type == 1 ? 257 : 30) + ecart * j;
}

// Beads 6 to 10: in kind 1 they continue the chain, in kinds 2 and 3 they meet the bar.
constexpr int droiteActive(int type, int j) {
    return (type == 1 ? 30 : 154) + ecart * j;
}
constexpr int droiteInactive(int j) {
    return 257 + ecart * j;
}

constexpr int quinteActive = 319;  // against the middle bar
constexpr int quinteInactive = 77;

// The number label and the answer box stand at the violet stop of the kind.
constexpr int labelAffichage(int type) {
    return type == 1 ? 40 : 397;
}
constexpr int edit1(int type) {
    return type == 1 ? 30 : 387;
}

}  // namespace geometrie
