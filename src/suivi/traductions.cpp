#include "suivi/traductions.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstring>

namespace suivi {
namespace {

struct Traduction {
    const char* contexte;
    const char* texte;
    const char* francais;
};

// What a file dialog's "Type" column says of what is not a file of a known type.
constexpr Traduction manquantes[] = {
    {"QAbstractFileIconProvider", "Folder", "Dossier"},
    {"QAbstractFileIconProvider", "Drive", "Lecteur"},
    {"QAbstractFileIconProvider", "Shortcut", "Raccourci"},
    {"QAbstractFileIconProvider", "Unknown", "Inconnu"},
};

}  // namespace

QString TraductionsManquantes::translate(const char* contexte, const char* texte, const char*,
                                         int) const {
    if (contexte == nullptr || texte == nullptr) {
        return {};
    }
    for (const Traduction& t : manquantes) {
        if (std::strcmp(contexte, t.contexte) == 0 && std::strcmp(texte, t.texte) == 0) {
            return QString::fromUtf8(t.francais);
        }
    }
    return {};
}

void installerTraductions() {
    // The file dialogs' types of files come from the system's list in the default language.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    static QTranslator qt;
    if (qt.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qt);
    }
    static TraductionsManquantes manquantes;
    QCoreApplication::installTranslator(&manquantes);
}

}  // namespace suivi
