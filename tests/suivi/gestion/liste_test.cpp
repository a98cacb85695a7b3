/*
 * Checks how a pasted or exported class list becomes first names. Each case feeds raw bytes to
 * lireListe and compares the names, in order, with no error expected. The cases vary line endings,
 * encoding, separators and the presence of a Prénom header, which decides whether a line is split
 * into columns.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <ostream>

#include "suivi/gestion/liste.h"

namespace {

struct CasListe {
    const char* nom;
    QByteArray contenu;
    QStringList noms;
};

// GoogleTest finds this overload by its name and prints the case's title in place of its bytes.
void PrintTo(const CasListe& c, std::ostream* sortie) {
    *sortie << c.nom;
}

const CasListe casListes[] = {
    {"one name a line, LF", "Léo\nMarie-Lou\n", {"Léo", "Marie-Lou"}},
    {"one name a line, CR LF, blank lines and blanks around names left out",
     "  Léo \r\n\r\nHugo\r\n",
     {"Léo", "Hugo"}},
    {"one name a line, CR alone", "Léo\rHugo", {"Léo", "Hugo"}},
    {"UTF-8 with its byte-order mark", "\xEF\xBB\xBFL\xC3\xA9o\nZo\xC3\xA9\n", {"Léo", "Zoé"}},
    {"Windows-1252 where the bytes are no UTF-8",
     "L\xE9o\nFran\xE7oise\n\x8Enid",
     {"Léo", "Françoise", "Žnid"}},
    {"a CSV with semicolons, the Prénom column taken",
     "Nom;Prénom;Classe\r\nDupont;Léo;CP\r\nMartin;Zoé;CP\r\n",
     {"Léo", "Zoé"}},
    {"a CSV with commas and quoted fields",
     "\"Nom\",\"Prénom\"\n\"Dupont, dit Dudu\",\"Marie-Lou\"\n\"A\",\"\"\"Lili\"\"\"\n",
     {"Marie-Lou", "\"Lili\""}},
    {"a CSV in Windows-1252 with its header's case changed",
     "NOM;PR\xC9NOM\r\nDurand;H\xE9l\xE8ne\r\n",
     {"Hélène"}},
    {"a CSV whose last row is short", "Prénom;Nom\nLéo;Dupont\nZoé\n", {"Léo", "Zoé"}},
    {"a comma in a list without a Prénom header is part of the name",
     "Léo, le grand\n",
     {"Léo, le grand"}},
};

class LectureDeListe : public ::testing::TestWithParam<CasListe> {};

TEST_P(LectureDeListe, givesTheFirstNamesInOrder) {
    const CasListe& c = GetParam();
    const suivi::ListeDeNoms lue = suivi::lireListe(c.contenu);
    // Doubled quotes inside a quoted field stand for one, so """Lili""" gives "Lili" with its
    // quotes kept.
    EXPECT_EQ(lue.noms, c.noms);
    EXPECT_EQ(lue.erreur, QString());
}

INSTANTIATE_TEST_SUITE_P(Listes, LectureDeListe, ::testing::ValuesIn(casListes));

}  // namespace
