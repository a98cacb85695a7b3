#pragma once

#include <QString>

class QPrintPreviewDialog;

// The print preview as the teacher sees it: Qt's dialog, its zoom written the French way.
namespace suivi {

// "58,1 %" for 0.581: a decimal comma, a blank before the sign, no ",0" on a whole percent.
QString zoomEnFrancais(double facteur);

// The zoom's percent in Qt's own form ("58.1%") or the French one ("58,1 %"); 0 if neither.
double lireZoom(const QString& texte);

// Qt writes the preview's zoom in its own form whatever the language ("58.1%"): its field is
// replaced by one that writes and reads it the French way, and follows every zoom Qt makes.
void zoomALaFrancaise(QPrintPreviewDialog& dialogue);

}  // namespace suivi
