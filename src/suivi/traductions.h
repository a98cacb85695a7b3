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

}  // namespace suivi
