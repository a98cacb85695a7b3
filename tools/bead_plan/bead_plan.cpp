#include "bead_plan.h"

std::vector<std::string> piecesPour(int typeBoulier, int nombre) {
    const auto bille = [](int j) { return "Image" + std::to_string(j); };
    std::vector<std::string> pieces;
    if (typeBoulier == 1) {
        // One run of beads: pushing bead n pushes every bead before it.
        if (nombre >= 1) {
            pieces.push_back(bille(nombre));
        }
        return pieces;
    }
    int reste = nombre;
    if (nombre >= 5) {
        pieces.push_back(typeBoulier == 3 ? "Quinte1" : bille(1));
        reste = nombre - 5;
    }
    if (reste > 0) {
        pieces.push_back(bille(5 + reste));
    }
    return pieces;
}
