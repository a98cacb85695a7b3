#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include "suivi/traductions.h"

// Qt's own dialogs in French, as the teacher sees them: the save dialog of the exports.
class TraductionsTest : public QObject {
    Q_OBJECT

private:
    // The dialog of the exports, on a folder holding a folder and a CSV file, its list read.
    struct Dialogue {
        QTemporaryDir dossier;
        QFileDialog fenetre;
        QFileSystemModel* modele = nullptr;

        Dialogue() : fenetre(nullptr, QStringLiteral("Exporter le tableau en CSV")) {
            QDir(dossier.path()).mkdir(QStringLiteral("Photos"));
            QFile csv(dossier.filePath(QStringLiteral("notes.csv")));
            csv.open(QIODevice::WriteOnly);
            fenetre.setOption(QFileDialog::DontUseNativeDialog);
            fenetre.setAcceptMode(QFileDialog::AcceptSave);
            fenetre.setViewMode(QFileDialog::Detail);
            fenetre.setDirectory(dossier.path());
            fenetre.show();
            modele = fenetre.findChild<QFileSystemModel*>();
        }
        QString type(const QString& nom) const {
            const QModelIndex index = modele->index(dossier.filePath(nom));
            return modele->index(index.row(), 2, index.parent()).data().toString();
        }
    };

private slots:
    void initTestCase() { suivi::installerTraductions(); }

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
        if (!QFile::exists(qtFr)) {
            QSKIP("Qt's French translation (qt6-translations-l10n) is not installed");
        }
        Dialogue d;
        QVERIFY(d.modele != nullptr);
        QCOMPARE(d.modele->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("Dernière modification"));
        QTRY_COMPARE_WITH_TIMEOUT(d.type(QStringLiteral("notes.csv")),
                                  QStringLiteral("document CSV"), 5000);
    }
};

QTEST_MAIN(TraductionsTest)
#include "traductions_test.moc"
