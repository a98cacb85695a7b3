/*
 * Puts a French zoom field in place of the one in Qt's print preview. Qt's field is found by its
 * shape in the toolbar, hidden but kept, and listened to: what Qt writes there passes through
 * lireZoom and zoomEnFrancais into the new field. The other way, a zoom typed or picked is read,
 * bounded and set on the preview itself.
 */
#include "suivi/fenetre/apercu.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <algorithm>
#include <cmath>

namespace suivi {
namespace {

// Qt's own steps, from an eighth to eight times the page's size.
constexpr double pas[] = {12.5, 25, 50, 100, 125, 150, 200, 400, 800};
// Bounds in percent for a zoom typed by hand, wider than the steps listed above.
constexpr double plusPetit = 1;
constexpr double plusGrand = 1000;

QComboBox* zoomDeQt(QToolBar& outils, QAction** action) {
    for (QAction* a : outils.actions()) {
        // The first editable combo box of the toolbar is taken for the zoom field. `action` is
        // left as it was when there is none.
        if (auto* champ = qobject_cast<QComboBox*>(outils.widgetForAction(a));
            champ != nullptr && champ->isEditable()) {
            *action = a;
            return champ;
        }
    }
    return nullptr;
}

// A zoom chosen by hand ends the fitting to the page or its width, as Qt's own field does.
void finirAjustement(QToolBar& outils) {
    for (QAction* a : outils.actions()) {
        if (a->objectName() == QLatin1String("fitWidthAction") ||
            a->objectName() == QLatin1String("fitPageAction")) {
            // An exclusive group does not let its checked action be unchecked, so the rule is
            // lifted first.
            if (a->actionGroup() != nullptr) {
                a->actionGroup()->setExclusive(false);
            }
            a->setChecked(false);
        }
    }
}

}  // namespace

QString zoomEnFrancais(double facteur) {
    // Rounded to tenths of a percent before the decimals are chosen: 0.125 gives 125, hence "12,5
    // %"; 0.99999 gives 1000, hence "100 %" and not "100,0 %".
    const double dixiemes = std::round(facteur * 1000);
    const QLocale francais(QLocale::French, QLocale::France);
    const int decimales = std::fmod(dixiemes, 10) == 0 ? 0 : 1;
    return francais.toString(dixiemes / 10, 'f', decimales) + QStringLiteral(" %");
}

double lireZoom(const QString& texte) {
    QString nombre = texte;
    // Takes out the sign and the no-break blanks, narrow or not, that French writing puts before
    // it or between thousands.
    nombre.remove(QLatin1Char('%')).remove(QChar(0x202F)).remove(QChar(0xA0));
    nombre = nombre.trimmed();
    bool lu = false;
    double valeur = QLocale(QLocale::French, QLocale::France).toDouble(nombre, &lu);
    if (!lu) {
        // "58.1" is not a French number, so the C locale gets the second try.
        valeur = QLocale::c().toDouble(nombre, &lu);
    }
    return lu ? valeur : 0;
}

void zoomALaFrancaise(QPrintPreviewDialog& dialogue) {
    auto* outils = dialogue.findChild<QToolBar*>();
    auto* apercu = dialogue.findChild<QPrintPreviewWidget*>();
    QAction* action = nullptr;
    QComboBox* deQt = outils != nullptr ? zoomDeQt(*outils, &action) : nullptr;
    // If the dialog is not built as expected, it is left whole with Qt's own field.
    if (apercu == nullptr || deQt == nullptr) {
        return;
    }
    auto* champ = new QComboBox;
    champ->setEditable(true);
    champ->setInsertPolicy(QComboBox::NoInsert);
    champ->setMinimumContentsLength(7);
    champ->setToolTip(deQt->toolTip());
    for (double p : pas) {
        champ->addItem(zoomEnFrancais(p / 100));
    }
    outils->insertWidget(action, champ);
    // Hidden rather than removed, because Qt goes on writing its zoom there and the new field
    // depends on it.
    action->setVisible(false);

    // Every zoom Qt makes (the buttons, fitting the page, the window resized) writes its field.
    const auto suivre = [champ](const QString& texte) {
        if (const double p = lireZoom(texte); p > 0) {
            champ->setEditText(zoomEnFrancais(p / 100));
        }
    };
    // textChanged also fires for text set by the program, which textEdited would not. The call
    // after it copies the zoom already shown.
    QObject::connect(deQt->lineEdit(), &QLineEdit::textChanged, champ, suivre);
    suivre(deQt->currentText());

    const auto choisir = [champ, apercu, outils] {
        const double p = lireZoom(champ->currentText());
        // Unreadable text, zero or a negative number changes nothing: the field goes back to the
        // zoom in force.
        if (p <= 0) {
            champ->setEditText(zoomEnFrancais(apercu->zoomFactor()));
            return;
        }
        // From percent to factor: 5000 is held at 1000, so the factor is 10 and the field is
        // rewritten as "1 000 %".
        const double facteur = std::clamp(p, plusPetit, plusGrand) / 100;
        finirAjustement(*outils);
        apercu->setZoomFactor(facteur);
        champ->setEditText(zoomEnFrancais(facteur));
    };
    // A step picked in the list and Enter after typing lead to the same place; typing alone does
    // not move the preview.
    QObject::connect(champ, &QComboBox::activated, champ, choisir);
    QObject::connect(champ->lineEdit(), &QLineEdit::returnPressed, champ, choisir);
}

}  // namespace suivi
