#pragma once

#include <string>
#include <vector>

// The pieces a child clicks, from the abacus's initial position, to show `nombre` the way the
// game itself shows a number on that abacus kind: the left half (or the block) for five, the
// rest against the middle bar. Every driver of the game builds numbers with these clicks.
std::vector<std::string> piecesPour(int typeBoulier, int nombre);
