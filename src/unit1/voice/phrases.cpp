/*
 * Builds the list of spoken texts once, then finds a sound's name from the text shown on screen.
 * The decisions come from the same functions that fill the end panel, so the two match character
 * for character. A text that differs at all finds no name, and dire() stays silent.
 */
#include "unit1/voice/phrases.h"

#include <map>
#include <string>

#include "unit1/exercises/activities.h"
#include "unit1/exercises/messages.h"
#include "unit1/pupils/decision.h"

namespace {

// A pass names the level reached, up to the one past the last; a fail names a level played.
std::vector<Phrase> construire() {
    std::vector<Phrase> liste{
        {"consigne-lire", consigneLire},
        {"consigne-representer", consigneRepresenter},
        {"rien-ecrit", messageRienEcrit},
        {"fini", messageFini},
    };
    for (int niveau = 2; niveau <= niveauxDisponibles + 1; ++niveau) {
        // The level is the one already raised: a pass at level 1 is "bravo-niveau-2".
        liste.push_back({"bravo-niveau-" + std::to_string(niveau), textePassage(niveau)});
    }
    for (int niveau = 1; niveau <= niveauxDisponibles; ++niveau) {
        liste.push_back({"reste-niveau-" + std::to_string(niveau), texteReste(niveau)});
    }
    return liste;
}

}  // namespace

const std::vector<Phrase>& phrases() {
    static const std::vector<Phrase> liste = construire();
    return liste;
}

std::optional<std::string> nomDePhrase(const std::string& texte) {
    static const std::map<std::string, std::string> parTexte = [] {
        std::map<std::string, std::string> index;
        for (const Phrase& phrase : phrases()) {
            // emplace keeps the first name if two phrases share a text.
            index.emplace(phrase.texte, phrase.nom);
        }
        return index;
    }();
    const auto trouve = parTexte.find(texte);
    if (trouve == parTexte.end()) {
        return std::nullopt;
    }
    return trouve->second;
}
