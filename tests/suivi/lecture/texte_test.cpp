/*
 * Feeds byte strings to estDuTexte and names to deNom and titreFiche, and compares each answer
 * with the one written beside it. The byte cases stand in a table that a parameterised suite runs
 * one at a time, while the line-end option and the names are checked in plain tests.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "suivi/lecture/texte.h"

namespace {

struct CasTexte {
    const char* nom;
    std::string_view octets;
    bool texte;
};

void PrintTo(const CasTexte& c, std::ostream* sortie) {
    *sortie << c.nom;
}

// Arrays of bytes, so that a NUL stays part of the text.
constexpr char avecNul[] = {'a', '\0', 'b'};
// A \x escape swallows all the hex digits after it; the text resumes here with an s, a comma or a
// tab, none of which is one.
constexpr char accents[] = "Ana\xC3\xAFs, \xE2\x80\x99, \xF0\x9F\x99\x82\tfin";

// A view made from a plain literal stops at its first NUL, hence the explicit length of 3 given
// with avecNul.
const CasTexte casTextes[] = {
    {"accents, a typographic apostrophe, an emoji and a tab", accents, true},
    {"nothing", "", true},
    {"a NUL byte", std::string_view(avecNul, sizeof avecNul), false},
    {"a carriage return", "a\rb", false},
    {"an escape", "\x1B[0m", false},
    {"DEL", "a\x7F", false},
    {"Latin-1", "Ana\xEFs", false},
    {"a continuation byte alone", "\x80", false},
    {"a sequence cut at the end", "\xC3", false},
    {"an overlong slash", "\xC0\xAF", false},
    {"an overlong three-byte form", "\xE0\x80\xAF", false},
    {"a surrogate", "\xED\xA0\x80", false},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
};

class DuTexte : public testing::TestWithParam<CasTexte> {};

TEST_P(DuTexte, isUtf8WithoutControlCharactersButTheTab) {
    EXPECT_EQ(suivi::estDuTexte(GetParam().octets), GetParam().texte);
}

// With true as second argument CR and LF pass, alone or as a pair, but \x01 is still refused.
TEST(DuTexte, mayHoldLineEndsWhereLinesAreAsked) {
    EXPECT_TRUE(suivi::estDuTexte("Ton niveau :\r\n3\nfin\r", true));
    EXPECT_FALSE(suivi::estDuTexte("Ton niveau :\r\n\x01", true));
}

INSTANTIATE_TEST_SUITE_P(Cas, DuTexte, testing::ValuesIn(casTextes));

}  // namespace

namespace {

// "de" before a name is elided before a vowel, accented or not, a y or an h, in capitals or not.
TEST(DeNom, isElidedBeforeAVowelAYOrAnH) {
    // Ç carries a mark yet is a consonant, so Çelik keeps "de".
    const std::pair<const char*, const char*> cas[] = {
        {"Adèle", "d'Adèle"},
        {"Émile", "d'Émile"},
        {"Îlona", "d'Îlona"},
        {"Ömer", "d'Ömer"},
        {"ève", "d'ève"},
        {"Ursule", "d'Ursule"},
        {"Océane", "d'Océane"},
        {"Hugo", "d'Hugo"},
        {"Yanis", "d'Yanis"},
        {"Œlia", "d'Œlia"},
        {"Paul", "de Paul"},
        {"Zoé", "de Zoé"},
        {"Marie-Lou", "de Marie-Lou"},
        {"Çelik", "de Çelik"},
    };
    for (const auto& [nom, attendu] : cas) {
        EXPECT_EQ(suivi::deNom(QString::fromUtf8(nom)), QString::fromUtf8(attendu)) << nom;
    }
    EXPECT_EQ(suivi::titreFiche(QStringLiteral("Adèle")), QStringLiteral("Fiche d'Adèle"));
    EXPECT_EQ(suivi::titreFiche(QStringLiteral("Paul")), QStringLiteral("Fiche de Paul"));
}

}  // namespace
