// Writes the table of the phrases the game says, one "name<TAB>text" line each, for the build
// to render into sound files. A line break of a caption becomes a blank: the voice reads on.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "unit1/voice/phrases.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: phrases TABLE\n");
        return 2;
    }
    std::ofstream table(argv[1], std::ios::binary | std::ios::trunc);
    for (const Phrase& phrase : phrases()) {
        std::string texte = phrase.texte;
        std::replace(texte.begin(), texte.end(), '\r', ' ');
        table << phrase.nom << '\t' << texte << '\n';
    }
    table.close();
    return table ? 0 : 1;
}
