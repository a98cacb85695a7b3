#pragma once

#include <QString>
#include <QTranslator>

// Qt's own texts (file and print dialogs, calendars) in French, as everything the teacher sees.
namespace suivi {

// The texts Qt's French translation lacks: the file dialogs' "Type" column names a folder with
// a text whose context changed name in Qt 6, and the print dialog has texts new in Qt 6 (the
// two-sided printing, the printer's properties) that the French file does not have.
class TraductionsManquantes : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexte, const char* texte, const char* precision = nullptr,
                      int nombre = -1) const override;
};

// French dates and names of days and months in Qt's widgets, Qt's French translation where it
// is installed, and the texts it lacks. Called once the application exists.
void installerTraductions();

// Qt's own widgets write some numbers and dates in the system's language, which Qt reads from
// the environment once: the file dialog's "85 bytes" and "3 Jan 2027" on a desktop left in
// English or in "C". Numbers, dates and messages are made French, the rest of the desktop's
// locale (the characters of file names, the order of names) left as it is. Called before the
// application exists.
void nombresEtDatesEnFrancais();

}  // namespace suivi
