#include "suivi/traductions.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <clocale>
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
    // The print dialog's options and the printer's properties, new in Qt 6.
    {"QPrintSettingsOutput", "Pages", "Pages"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated "
     "by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Des pages ou des suites de pages, séparées par des virgules ; une suite va d’un numéro à "
     "un autre, séparés par un tiret. Par exemple, 3,5-7,9 imprime les pages 3, 5, 6, 7 et 9."},
    // Qt's French file says "Imprimer la sélection" above "Imprimer tout".
    {"QPrintSettingsOutput", "Print range", "Pages à imprimer"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Recto verso"},
    {"QPrintSettingsOutput", "Off", "Non"},
    {"QPrintSettingsOutput", "Long side binding", "Reliure sur le bord long"},
    {"QPrintSettingsOutput", "Short side binding", "Reliure sur le bord court"},
    {"QPrintPropertiesDialog", "Printer Properties", "Propriétés de l’imprimante"},
    {"QPrintPropertiesWidget", "Advanced", "Avancé"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Des options se contredisent : corrigez-les."},
    // Paper sizes in inches, which Qt's French file writes with a decimal point.
    {"QPageSize", "Executive (7.5 x 10 in)", "Executive (7,5 x 10 po)"},
    {"QPageSize", "Folio (8.27 x 13 in)", "Folio (8,27 x 13 po)"},
    {"QPageSize", "Executive (7.25 x 10.5 in)", "Executive (7,25 x 10,5 po)"},
    {"QPageSize", "Fan-fold US (14.875 x 11 in)", "Fanfold US (14,875 x 11 po)"},
    {"QPageSize", "Fan-fold German (8.5 x 12 in)", "Fanfold allemand (8,5 x 12 po)"},
    {"QPageSize", "Fan-fold German Legal (8.5 x 13 in)", "Legal Fanfold allemand (8,5 x 13 po)"},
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

void nombresEtDatesEnFrancais() {
    static constexpr char francais[] = "fr_FR.UTF-8";
    // The C library takes the desktop's locale first, as the application would: when the system
    // lacks the French one, the application's own setlocale() then fails and changes nothing,
    // where the characters of the desktop would otherwise fall back to ASCII.
    std::setlocale(LC_ALL, "");
    // LC_ALL outweighs every part of the locale: it becomes the default of all, and the two
    // parts set below then outweigh it.
    const QByteArray tout = qgetenv("LC_ALL");
    if (!tout.isEmpty()) {
        qunsetenv("LC_ALL");
        for (const char* partie :
             {"LC_CTYPE", "LC_COLLATE", "LC_MESSAGES", "LC_MONETARY", "LC_PAPER", "LC_NAME",
              "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"}) {
            qunsetenv(partie);
        }
        qputenv("LANG", tout);
    }
    // Numbers and dates, and the words of the language (the sizes' "octets") that Qt takes
    // from the locale of the messages.
    for (const char* partie : {"LC_NUMERIC", "LC_TIME", "LC_MESSAGES"}) {
        qputenv(partie, francais);
    }
}

void installerTraductions() {
    // The C library reads the environment too, as the application starts: its numbers stay
    // those of the program's own files and messages.
    std::setlocale(LC_NUMERIC, "C");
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
