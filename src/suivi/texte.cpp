/*
 * Prepares short texts for display: excerpts of raw bytes, French quotation marks, and counted
 * nouns.
 */
#include "suivi/texte.h"

#include <QLocale>

namespace suivi {

QString extrait(std::string_view octets, int caracteres) {
    // A UTF-8 character takes at most 4 bytes.
    const std::size_t limite = static_cast<std::size_t>(caracteres) * 4 + 4;
    // Only the start is decoded, however long the input. For 10 caracteres that is 44 bytes: a
    // character split at their end lies beyond the 10 kept.
    const std::string_view debut = octets.substr(0, limite);
    QString texte = QString::fromUtf8(debut.data(), static_cast<qsizetype>(debut.size()));
    bool coupe = octets.size() > limite;
    if (texte.size() > caracteres) {
        texte.truncate(caracteres);
        // The limit counts UTF-16 units and may fall inside a surrogate pair, whose lone first
        // half is dropped.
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

QString guillemets(const QString& texte) {
    return QStringLiteral("«\u00a0%1\u00a0»").arg(texte);
}

// Zero and one stay singular, as French wants: "0 série", "2 séries".
QString pluriel(qint64 nombre, const QString& mot) {
    return QStringLiteral("%1 %2%3").arg(QLocale(QLocale::French, QLocale::France).toString(nombre),
                                         mot, nombre > 1 ? QStringLiteral("s") : QString());
}

}  // namespace suivi
