#include "suivi/lecture/texte.h"

#include <QLocale>

namespace suivi {

QString extrait(std::string_view octets, int caracteres) {
    // A UTF-8 character takes at most 4 bytes.
    const std::size_t limite = static_cast<std::size_t>(caracteres) * 4 + 4;
    const std::string_view debut = octets.substr(0, limite);
    QString texte = QString::fromUtf8(debut.data(), static_cast<qsizetype>(debut.size()));
    bool coupe = octets.size() > limite;
    if (texte.size() > caracteres) {
        texte.truncate(caracteres);
        if (texte.back().isHighSurrogate()) {
            texte.chop(1);
        }
        coupe = true;
    }
    // The fonts of a school's computers may lack the symbols of control characters.
    for (QChar& c : texte) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            c = QChar::ReplacementCharacter;
        }
    }
    return coupe ? texte + QStringLiteral("…") : texte;
}

bool estDuTexte(std::string_view octets, bool lignes) {
    std::size_t i = 0;
    while (i < octets.size()) {
        const auto c = static_cast<unsigned char>(octets[i]);
        if (c < 0x80) {
            const bool finDeLigne = lignes && (c == '\r' || c == '\n');
            if ((c < 0x20 && c != '\t' && !finDeLigne) || c == 0x7F) {
                return false;
            }
            ++i;
            continue;
        }
        // A lead byte and its continuation bytes, the shortest form only, no surrogate.
        const std::size_t suite = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : 0;
        if (suite == 0 || c > 0xF4) {
            return false;
        }
        char32_t point = c & (0x3F >> suite);
        for (std::size_t k = 1; k <= suite; ++k) {
            if (i + k >= octets.size()) {
                return false;
            }
            const auto suivant = static_cast<unsigned char>(octets[i + k]);
            if ((suivant & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (suivant & 0x3F);
        }
        const char32_t minimum = suite == 1 ? 0x80 : suite == 2 ? 0x800 : 0x10000;
        if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += suite + 1;
    }
    return true;
}

namespace {

// Windows-1252 from 0x80 to 0x9F, where Latin-1 has control characters; the five bytes it
// leaves unassigned are marked as unreadable.
constexpr char16_t windows1252[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

}  // namespace

QString nomDeFichier(const QByteArray& octets, bool* ancienCodage) {
    // Bytes that are not UTF-8 come back as replacement marks, and so differ.
    const QString utf8 = QString::fromUtf8(octets);
    *ancienCodage = utf8.toUtf8() != octets;
    if (!*ancienCodage) {
        return utf8;
    }
    QString texte;
    texte.reserve(octets.size());
    for (const char c : octets) {
        const auto octet = static_cast<unsigned char>(c);
        texte += octet >= 0x80 && octet < 0xA0 ? QChar(windows1252[octet - 0x80]) : QChar(octet);
    }
    return texte;
}

QString guillemets(const QString& texte) {
    return QStringLiteral("«\u00a0%1\u00a0»").arg(texte);
}

QString pluriel(qint64 nombre, const QString& mot) {
    return QStringLiteral("%1 %2%3").arg(QLocale(QLocale::French, QLocale::France).toString(nombre),
                                         mot, nombre > 1 ? QStringLiteral("s") : QString());
}

QString accorde(qint64 nombre, const QString& mot, const QString& participe) {
    return pluriel(nombre, mot) + QLatin1Char(' ') + participe +
           (nombre > 1 ? QStringLiteral("s") : QString());
}

QString deNom(const QString& nom) {
    // "É" is "E" and an accent once decomposed; "Æ" and "Œ" stay whole.
    const QString debut = nom.left(2).normalized(QString::NormalizationForm_D).left(1).toLower();
    const bool elision = !debut.isEmpty() && QStringLiteral("aeiouyhæœ").contains(debut[0]);
    return (elision ? QStringLiteral("d'") : QStringLiteral("de ")) + nom;
}

QString titreFiche(const QString& nom) {
    return QStringLiteral("Fiche ") + deNom(nom);
}

}  // namespace suivi
