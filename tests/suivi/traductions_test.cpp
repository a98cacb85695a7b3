/*
 * Opens Qt's file, print and preview dialogs with French translators installed and checks that the
 * texts they show are French. A catching translator, installed before the program's own, notes
 * each lettered text that reaches it without a translation. The print tests empty that record,
 * build a dialog, gather what its widgets show, then require both an empty record and no
 * English-style percentage. Two further tests cover the locale variables and the conversion of a
 * zoom factor to French text and back.
 */
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QObject>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <memory>

#include "dossier.h"
#include "suivi/fenetre/apercu.h"
#include "suivi/fenetre/fenetre.h"
#include "suivi/traductions.h"

namespace {

// Asked last, after Qt's French file and the view's own texts: every text it is asked for is
// one that neither has, and that Qt shows in English.
class SansTraduction : public QTranslator {
public:
    // A translator with no file loaded counts as empty by default, and Qt reports the installation
    // of an empty one as failed.
    bool isEmpty() const override { return false; }
    // Qt calls this for a text only when the translators asked earlier gave a null answer. Texts
    // without a letter, such as "%1", read the same in both languages and are not noted.
    QString translate(const char* contexte, const char* texte, const char*, int) const override {
        if (texte != nullptr && QString::fromUtf8(texte).contains(QRegularExpression("[A-Za-z]"))) {
            manquantes_.insert(QString::fromUtf8(contexte) + QStringLiteral(" : ") +
                               QString::fromUtf8(texte));
        }
        // A null string means "not translated here", so Qt goes on to show the source text and the
        // dialog behaves as if this object were absent.
        return {};
    }
    // Sorted because a set has no stable order: the failure message then reads the same from run
    // to run.
    QStringList manquantes() const {
        QStringList liste(manquantes_.begin(), manquantes_.end());
        liste.sort();
        return liste;
    }
    // To be called before a dialog is built, since many texts are translated in its constructor;
    // later, it would also erase those of the dialog under test.
    void oublier() { manquantes_.clear(); }

private:
    // Mutable because translate() is const in QTranslator. As a set, it keeps one entry for a text
    // asked for many times.
    mutable QSet<QString> manquantes_;
};

// Qt keeps only a pointer to an installed translator, so the object has static storage and
// outlasts the tests.
SansTraduction sansTraduction;

// Hidden, unless as a page of tabs that another tab covers.
bool cache(const QWidget* w, const QWidget& fenetre) {
    // Hiding a parent does not mark its children as hidden, so each ancestor is asked in turn,
    // stopping short of the dialog. A label on a covered tab still counts as shown: its page is
    // hidden, but the page's parent is a QStackedWidget.
    for (; w != nullptr && w != &fenetre; w = w->parentWidget()) {
        if (w->isHidden() && qobject_cast<const QStackedWidget*>(w->parentWidget()) == nullptr) {
            return true;
        }
    }
    return false;
}

// Every text a dialog and its widgets show: titles, labels, buttons, lists, tabs, tips.
QStringList textesDe(const QWidget& fenetre) {
    QStringList textes{fenetre.windowTitle()};
    // The search goes down through all levels but leaves out the dialog itself, which is added at
    // the front for its own tip and actions. The const_cast only suits the list's type: nothing is
    // changed through it.
    QList<QWidget*> widgets = fenetre.findChildren<QWidget*>();
    widgets.prepend(const_cast<QWidget*>(&fenetre));
    for (const QWidget* w : widgets) {
        if (cache(w, fenetre)) {
            continue;
        }
        textes << w->toolTip();
        for (const QAction* a : w->actions()) {
            textes << a->text() << a->toolTip();
        }
        if (const auto* e = qobject_cast<const QLabel*>(w)) {
            textes << e->text();
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            textes << b->text();
        } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
            textes << g->title();
        } else if (const auto* l = qobject_cast<const QComboBox*>(w)) {
            // In an editable list the current text may be none of the items, as after typing a
            // zoom, so it is taken apart from them.
            textes << l->currentText();
            for (int i = 0; i < l->count(); ++i) {
                textes << l->itemText(i);
            }
        } else if (const auto* o = qobject_cast<const QTabWidget*>(w)) {
            for (int i = 0; i < o->count(); ++i) {
                textes << o->tabText(i);
            }
        } else if (const auto* c = qobject_cast<const QLineEdit*>(w)) {
            // Only the placeholder: what the field contains is data, not a text of the interface.
            textes << c->placeholderText();
        } else if (const auto* a = qobject_cast<const QTreeWidget*>(w)) {
            for (int i = 0; i < a->columnCount(); ++i) {
                textes << a->headerItem()->text(i);
            }
        }
    }
    // Mnemonic marks go, so that "P&ropriétés" is compared as "Propriétés". Empty texts are
    // dropped afterwards, which lets a caller take an empty list as "nothing read".
    textes.replaceInStrings(QStringLiteral("&"), QString());
    textes.removeAll(QString());
    return textes;
}

// A percent written the English way: "58.1%", "100%".
QStringList pourcentsAnglais(const QStringList& textes) {
    // Finds a point between two digits or a percent sign stuck to a digit: "58.1%" is caught,
    // "58,1 %" is not. The first half catches any such text, percentage or not.
    return textes.filter(QRegularExpression(QStringLiteral("\\d\\.\\d|\\d%")));
}

QString liste(const QStringList& textes) {
    return textes.join(QStringLiteral(" | "));
}

}  // namespace

// Qt's own dialogs in French, as the teacher sees them: the save dialog of the exports.
class TraductionsTest : public QObject {
    Q_OBJECT

private:
    // The dialog of the exports, on a folder holding a folder and a CSV file, its list read.
    struct Dialogue {
        // Declared before the dialog, hence destroyed after it: the folder is still there as long
        // as the dialog shows it.
        QTemporaryDir dossier;
        QFileDialog fenetre;
        // Belongs to the dialog; null if the dialog has no such model, which each test checks
        // before calling type().
        QFileSystemModel* modele = nullptr;

        Dialogue() : fenetre(nullptr, QStringLiteral("Exporter le tableau en CSV")) {
            QDir(dossier.path()).mkdir(QStringLiteral("Photos"));
            QFile csv(dossier.filePath(QStringLiteral("notes.csv")));
            csv.open(QIODevice::WriteOnly);
            // A native dialog would not hold Qt's widgets and model, and the choice has to be made
            // before show().
            fenetre.setOption(QFileDialog::DontUseNativeDialog);
            fenetre.setAcceptMode(QFileDialog::AcceptSave);
            fenetre.setViewMode(QFileDialog::Detail);
            fenetre.setDirectory(dossier.path());
            fenetre.show();
            modele = fenetre.findChild<QFileSystemModel*>();
        }
        // Column 2 is the file type. The model reads the folder in the background and may have no
        // answer yet, so the index is looked up afresh at each call and callers repeat the call
        // until the text arrives.
        QString type(const QString& nom) const {
            const QModelIndex index = modele->index(dossier.filePath(nom));
            return modele->index(index.row(), 2, index.parent()).data().toString();
        }
    };

private slots:
    void initTestCase() {
        // Qt asks the last translator installed first. Installed before the others, this one is
        // asked after them; in the reverse order it would note texts that they do translate.
        QCoreApplication::installTranslator(&sansTraduction);
        suivi::installerTraductions();
    }

    // Qt's French file has no text for it: the view's own translation gives it.
    void theSaveDialogNamesAFolderInFrench() {
        Dialogue d;
        QVERIFY(d.modele != nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(d.type(QStringLiteral("Photos")), QStringLiteral("Dossier"),
                                  5000);
    }

    // The rest comes from Qt's French file and the system's list of file types.
    void theSaveDialogsColumnsAndFileTypesAreFrench() {
        const QString qtFr =
            QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm");
        // The file comes in a separate package, so its absence skips the test instead of failing
        // it.
        if (!QFile::exists(qtFr)) {
            QSKIP("Qt's French translation (qt6-translations-l10n) is not installed");
        }
        Dialogue d;
        QVERIFY(d.modele != nullptr);
        // Column 3, the date, has a fixed heading: unlike the file types below, it needs no
        // waiting.
        QCOMPARE(d.modele->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("Dernière modification"));
        QTRY_COMPARE_WITH_TIMEOUT(d.type(QStringLiteral("notes.csv")),
                                  QStringLiteral("document CSV"), 5000);
    }

    // The dialog the preview's "Imprimer" opens, its options shown, then the printer's
    // properties: not one text left in English.
    void thePrintDialogAndThePrintersPropertiesSpeakFrench() {
        QPrinter imprimante(QPrinter::HighResolution);
        // Before the dialog exists, so that the texts asked for by its constructor are counted.
        sansTraduction.oublier();
        QPrintDialog dialogue(&imprimante);
        dialogue.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogue));
        QPushButton* options = nullptr;
        QPushButton* proprietes = nullptr;
        for (QPushButton* b : dialogue.findChildren<QPushButton*>()) {
            // Button texts are compared raw here, mnemonic mark included, unlike those that
            // textesDe() returns.
            if (b->text() == QStringLiteral("&Options >>")) {
                options = b;
            } else if (b->text() == QStringLiteral("P&ropriétés")) {
                proprietes = b;
            }
        }
        QVERIFY(options != nullptr);
        // The options start folded. Without this click their widgets are hidden and textesDe()
        // passes over them.
        QTest::mouseClick(options, Qt::LeftButton);
        QStringList textes = textesDe(dialogue);
        QVERIFY2(textes.contains(QStringLiteral("Recto verso")), qPrintable(liste(textes)));
        for (const char* choix :
             {"Non", "Reliure sur le bord long", "Reliure sur le bord court", "Pages à imprimer"}) {
            QVERIFY2(textes.contains(QString::fromUtf8(choix)), choix);
        }

        // The properties open a dialog of their own, modal: read while it is shown.
        QVERIFY(proprietes != nullptr && proprietes->isEnabled());
        QStringList textesProprietes;
        // Set before the click, because the modal dialog runs its own event loop and the click may
        // return only once it closes. The timer fires inside that loop, waits for a modal window
        // other than the print dialog, reads it and closes it, which lets the click return.
        QTimer::singleShot(0, &dialogue, [&] {
            QWidget* ouverte = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(
                (ouverte = QApplication::activeModalWidget()) != nullptr && ouverte != &dialogue,
                5000);
            textesProprietes = textesDe(*ouverte);
            ouverte->close();
        });
        QTest::mouseClick(proprietes, Qt::LeftButton);
        // Also fails if the timer's function gave up early, as the list is then still empty.
        QTRY_VERIFY_WITH_TIMEOUT(!textesProprietes.isEmpty(), 5000);
        QVERIFY2(textesProprietes.contains(QStringLiteral("Propriétés de l’imprimante")),
                 qPrintable(liste(textesProprietes)));
        QVERIFY2(textesProprietes.contains(QStringLiteral("Avancé")),
                 qPrintable(liste(textesProprietes)));
        dialogue.close();

        textes << textesProprietes;
        // Covers both dialogs, since the record was last emptied before the first was built.
        QVERIFY2(sansTraduction.manquantes().isEmpty(),
                 qPrintable(liste(sansTraduction.manquantes())));
        QVERIFY2(pourcentsAnglais(textes).isEmpty(), qPrintable(liste(pourcentsAnglais(textes))));
    }

    // A desktop's LC_ALL outweighs every other variable: what it said of the other parts of the
    // locale is kept, and numbers, dates and messages are French all the same.
    void numbersDatesAndMessagesAreFrenchEvenUnderLcAll() {
        const QProcessEnvironment avant = QProcessEnvironment::systemEnvironment();
        qputenv("LC_ALL", "en_US.UTF-8");
        qputenv("LC_CTYPE", "C.UTF-8");
        qputenv("LANG", "de_DE.UTF-8");
        suivi::nombresEtDatesEnFrancais();
        const QProcessEnvironment apres = QProcessEnvironment::systemEnvironment();
        // Put back before the first check: a failing check leaves the function at once, and later
        // tests would run with the altered variables. A variable that was absent is removed, not
        // set to an empty text.
        for (const QString& v : {QStringLiteral("LC_ALL"), QStringLiteral("LC_CTYPE"),
                                 QStringLiteral("LANG"), QStringLiteral("LC_NUMERIC"),
                                 QStringLiteral("LC_TIME"), QStringLiteral("LC_MESSAGES")}) {
            if (avant.contains(v)) {
                qputenv(v.toLatin1().constData(), avant.value(v).toLocal8Bit());
            } else {
                qunsetenv(v.toLatin1().constData());
            }
        }
        // LC_ALL must go, or it would outweigh the French LC_NUMERIC, LC_TIME and LC_MESSAGES.
        // LC_CTYPE and the German LANG had no effect under it, so LANG takes over its en_US.UTF-8
        // for the remaining categories.
        QVERIFY(!apres.contains(QStringLiteral("LC_ALL")));
        QVERIFY(!apres.contains(QStringLiteral("LC_CTYPE")));
        QCOMPARE(apres.value(QStringLiteral("LANG")), QStringLiteral("en_US.UTF-8"));
        for (const QString& v : {QStringLiteral("LC_NUMERIC"), QStringLiteral("LC_TIME"),
                                 QStringLiteral("LC_MESSAGES")}) {
            QCOMPARE(apres.value(v), QStringLiteral("fr_FR.UTF-8"));
        }
    }

    void aZoomIsWrittenTheFrenchWay_data() {
        QTest::addColumn<double>("facteur");
        QTest::addColumn<QString>("texte");
        QTest::newRow("tenths") << 0.581 << QStringLiteral("58,1 %");
        QTest::newRow("whole") << 1.0 << QStringLiteral("100 %");
        QTest::newRow("an eighth") << 0.125 << QStringLiteral("12,5 %");
        // 74.996 to one decimal is 75.0, and the zero decimal is then left out.
        QTest::newRow("rounded to a whole") << 0.74996 << QStringLiteral("75 %");
    }
    void aZoomIsWrittenTheFrenchWay() {
        QFETCH(double, facteur);
        QFETCH(QString, texte);
        QCOMPARE(suivi::zoomEnFrancais(facteur), texte);
        // lireZoom() answers in percent. Both sides are compared in whole tenths of a percent, 581
        // for "58,1 %", which avoids comparing floating-point values exactly.
        QCOMPARE(qRound(suivi::lireZoom(texte) * 10), qRound(facteur * 1000));
    }

    // The window's preview of a pupil's page: its tool bar, its zoom list and field, French
    // as Qt's zoom buttons and the teacher's typing change it.
    void theWindowsPrintPreviewSpeaksFrenchAndReadsAFrenchZoom() {
        DossierEleves dossier;
        dossier.ecrire(QStringLiteral("Adèle"),
                       texteEleve("2", {"05/12/2026 -> Niveau 1. Nombres 0 à 5 : 14 point(s)."}));
        // Emptied before the window is built, so the texts of the main window count as well as
        // those of the preview.
        sansTraduction.oublier();
        // The date is handed in as a function, which keeps the page the same whatever day the test
        // runs.
        suivi::FenetreSuivi fenetre(dossier.chemin(), [] { return QDate(2026, 12, 15); });
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        fenetre.apercuFiche();
        QPrintPreviewDialog* dialogue = fenetre.apercu();
        QVERIFY(dialogue != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(dialogue));
        auto* apercu = dialogue->findChild<QPrintPreviewWidget*>();
        // The pages are laid out after the dialog appears, hence the wait.
        QTRY_COMPARE_WITH_TIMEOUT(apercu->pageCount(), 1, 5000);

        QComboBox* zoom = nullptr;
        for (QComboBox* l : dialogue->findChildren<QComboBox*>()) {
            // The zoom list is recognised by being editable and not hidden within the dialog.
            if (l->isVisibleTo(dialogue) && l->isEditable()) {
                zoom = l;
            }
        }
        QVERIFY(zoom != nullptr);
        // Digits, at most one decimal after a comma, a space, then the sign: "100 %" and "58,1 %"
        // pass, "58.1%" does not.
        const QRegularExpression francais(QStringLiteral("^\\d+(,\\d)? %$"));
        QTRY_VERIFY2_WITH_TIMEOUT(francais.match(zoom->currentText()).hasMatch(),
                                  qPrintable(zoom->currentText()), 5000);
        QCOMPARE(zoom->itemText(0), QStringLiteral("12,5 %"));

        QAction* zoomAvant = nullptr;
        for (QAction* a : dialogue->findChild<QToolBar*>()->actions()) {
            // Finding the action by its French name already checks that name.
            if (a->text() == QStringLiteral("Zoom avant")) {
                zoomAvant = a;
            }
        }
        QVERIFY(zoomAvant != nullptr);
        zoomAvant->trigger();
        // Checked without waiting: the field must be French as soon as the action has run.
        QVERIFY2(francais.match(zoom->currentText()).hasMatch(), qPrintable(zoom->currentText()));

        zoom->setFocus();
        // Selected so that the typing replaces the old zoom instead of being added to it; Return
        // then commits it.
        zoom->lineEdit()->selectAll();
        QTest::keyClicks(zoom->lineEdit(), QStringLiteral("58,1 %"));
        QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
        // In thousandths, 0.581 becomes 581 and rounding absorbs the floating-point error.
        QTRY_COMPARE_WITH_TIMEOUT(qRound(apercu->zoomFactor() * 1000), 581, 5000);
        QCOMPARE(zoom->currentText(), QStringLiteral("58,1 %"));
        QCOMPARE(apercu->zoomMode(), QPrintPreviewWidget::CustomZoom);

        const QStringList textes = textesDe(*dialogue);
        QVERIFY2(pourcentsAnglais(textes).isEmpty(), qPrintable(liste(pourcentsAnglais(textes))));
        QVERIFY2(sansTraduction.manquantes().isEmpty(),
                 qPrintable(liste(sansTraduction.manquantes())));
        dialogue->close();
    }
};

// Creates the QApplication that widgets need. The moc output is included after it because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TraductionsTest)
#include "traductions_test.moc"
