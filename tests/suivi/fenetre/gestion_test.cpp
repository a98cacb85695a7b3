/*
 * Drives the management of a class through its menu, with real mouse clicks and real dialogs, and
 * judges the result by the bytes of the pupil files, the table, the status bar and the messages
 * shown. A fresh temporary folder with three pupils and a window on it are made before every test
 * and released after it. A dialog opened by an action usually holds up the call that opened it, so
 * the gesture for that dialog is armed first and runs from a timer inside the dialog's own event
 * loop. What such a gesture could not do is collected, and fails the test at its end.
 */
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "dossier.h"
#include "progression/dossier.h"
#include "suivi/ecriture/colonnes.h"
#include "suivi/fenetre/choix_annee.h"
#include "suivi/fenetre/fenetre.h"
#include "suivi/fenetre/gestion.h"
#include "suivi/fenetre/modele.h"
#include "suivi/traductions.h"
#include "tableau.h"

namespace {

// In milliseconds, the longest any wait may last. The waits poll, so a test goes on as soon as its
// condition holds and spends the whole time only when it is about to fail.
constexpr int attente = 10000;
// Given to the window in place of the clock, so that nothing expected here changes with the day
// the tests run. It falls after the latest series written by init, that of 16/12/2026.
const QDate aujourdhui(2027, 1, 3);

// Serves both to write a pupil's file and to state what it must hold after an action, so a
// comparison covers the level and all the series, in their order.
QByteArray series(const char* niveau, const QList<QByteArray>& lignes) {
    std::vector<std::string> resultats;
    for (const QByteArray& ligne : lignes) {
        resultats.push_back(ligne.toStdString());
    }
    return texteEleve(niveau, resultats);
}

// A file that can't be opened gives a text no pupil file holds, so a comparison with expected
// content fails and shows the absence, where an empty result could pass for an empty file.
QByteArray lire(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("(absent)");
}

// Every button's text of a dialog, the shortcut marks left out.
QStringList boutonsDe(const QWidget* dialogue) {
    QStringList textes;
    for (const QAbstractButton* b : dialogue->findChildren<QAbstractButton*>()) {
        // Dialogs may keep hidden buttons among their children, and these are nothing the teacher
        // could click.
        if (b->isVisible()) {
            textes << b->text().remove(QLatin1Char('&'));
        }
    }
    // The order of findChildren follows the object tree, not the screen. Sorting gives the
    // expected lists one stable order, as in "Annuler" before "Changer le niveau".
    textes.sort();
    return textes;
}

// Matches the whole text once the shortcut mark is taken out, so "&Renommer" would be found as
// "Renommer". Gives null when no visible push button bears the text.
QPushButton* bouton(const QWidget* dialogue, const QString& texte) {
    for (QPushButton* b : dialogue->findChildren<QPushButton*>()) {
        if (b->isVisible() && b->text().remove(QLatin1Char('&')) == texte) {
            return b;
        }
    }
    return nullptr;
}

}  // namespace

// The class managed from the window's "Élèves" menu, on a class as the game leaves it
// (CP-A/Eleves/BoulesKOVA1 below a folder of the test's own, the archive beside it), today being
// Sunday the 3rd of January 2027.
class GestionTest : public QObject {
    Q_OBJECT

private:
    // This path and the archive's are worked out from racine_ at each call, so they follow the
    // folder of the current test and can't be asked for before init has made it.
    QString eleves() const { return racine_->filePath(QStringLiteral("CP-A/Eleves/BoulesKOVA1")); }
    QString archives() const { return racine_->filePath(QStringLiteral("CP-A/Eleves/Archives")); }
    QString fichier(const QString& nom) const { return QDir(eleves()).filePath(nom); }
    // Replaces whatever the file held, as opening for writing alone truncates it. A failed check
    // leaves this helper and marks the test as failed, but the calling function still goes on to
    // its next line.
    void ecrire(const QString& chemin, const QByteArray& contenu) const {
        QFile sortie(chemin);
        QVERIFY(sortie.open(QIODevice::WriteOnly));
        QCOMPARE(sortie.write(contenu), contenu.size());
    }

    QStringList colonne(int c) const { return colonneDuTableau(*fenetre_, c); }
    // Chooses a pupil as a user does, by a click on the row, then waits until the window itself
    // reports that pupil. An action triggered afterwards therefore works on the right one.
    void choisirEleve(const QString& nom) {
        // The search is exact and tells case apart, so "Béa" never finds "béa". It gives -1 for a
        // name not in the table, which the next check turns into a failure bearing the name.
        const int ligne = static_cast<int>(colonne(suivi::colEleve).indexOf(nom));
        QVERIFY2(ligne >= 0, qPrintable(nom));
        QTableView* tableau = fenetre_->tableau();
        const QModelIndex index = tableau->model()->index(ligne, suivi::colNiveau);
        // visualRect is in viewport coordinates: for a row scrolled out of sight, its centre would
        // lie outside the viewport and the click would miss.
        tableau->scrollTo(index);
        QTest::mouseClick(tableau->viewport(), Qt::LeftButton, {},
                          tableau->visualRect(index).center());
        QTRY_VERIFY_WITH_TIMEOUT(
            fenetre_->eleveChoisi() != nullptr && fenetre_->eleveChoisi()->nom == nom, attente);
    }
    // The menu's entry as the teacher finds it: the menu opened, the entry enabled.
    QAction* entree(const QString& texte) const {
        QMenu* menu = gestion_->menu();
        // Emitted by hand, without showing the menu, so that whatever is connected to this signal
        // has run before the entry is read. Ask for the entry again after changing the selection,
        // rather than keep the state of an earlier call.
        emit menu->aboutToShow();
        for (QAction* a : menu->actions()) {
            // The text must match to the character, typographic apostrophe and single-character
            // ellipsis included; otherwise null is returned.
            if (a->text() == texte) {
                return a;
            }
        }
        return nullptr;
    }
    // Runs `geste` on the next modal dialog of type T once it is shown, while the action that
    // opened it waits for it. Looked for at each tick rather than waited for in a loop of its
    // own, which would keep the dialog before it from closing.
    template <typename T>
    void quandOuvert(std::function<void(T*)> geste) {
        auto* regard = new QTimer(this);
        // The time starts when the gesture is armed, not when the action is triggered. A gesture
        // armed for the second of two dialogs also spends its time on the first.
        const auto fin = std::make_shared<QDeadlineTimer>(attente);
        connect(regard, &QTimer::timeout, this, [this, regard, fin, geste] {
            // The cast gives null for a dialog of another type, which is then left alone. This
            // lets two gestures be armed together, each waiting for its own kind of dialog.
            auto* dialogue = qobject_cast<T*>(QApplication::activeModalWidget());
            if (dialogue != nullptr && dialogue->isVisible()) {
                regard->deleteLater();
                // Stopped before the gesture runs: one that spins the event loop, as the file
                // dialog's does with qWait, would otherwise let the timer tick again and start the
                // same gesture twice.
                regard->stop();
                geste(dialogue);
            } else if (fin->hasExpired()) {
                regard->deleteLater();
                regard->stop();
                // Noted rather than asserted, since a check failing in here would leave only this
                // lambda. Closing the dialog in the way then lets the action that is waiting on it
                // return, so the test reaches its end and cleanup can report the failure.
                ratees_ << QStringLiteral("no dialog %1 came").arg(T::staticMetaObject.className());
                if (QWidget* autre = QApplication::activeModalWidget()) {
                    autre->close();
                }
            }
        });
        regard->start(10);
    }
    // The message box's words, then the button of that text clicked.
    void repondre(const QString& bouton, QString* texte) {
        // The answer comes later, from the timer, so `texte` must point to a string that outlives
        // the dialog. The callers pass a local of the test and read it once the action has
        // returned or the text has arrived.
        quandOuvert<QMessageBox>([this, bouton, texte](QMessageBox* boite) {
            *texte = boite->text() + (boite->informativeText().isEmpty()
                                          ? QString()
                                          : QLatin1Char('\n') + boite->informativeText());
            // The parameter hides the function of the same name, hence the global qualifier.
            QPushButton* b = ::bouton(boite, bouton);
            if (b == nullptr) {
                ratees_ << QStringLiteral("no button %1 in %2: %3")
                               .arg(bouton, *texte, boutonsDe(boite).join(QLatin1Char('|')));
                // Without the button expected, the box is dismissed all the same, or the action
                // behind it would wait for ever. The note lists the buttons that were there.
                boite->reject();
                return;
            }
            QTest::mouseClick(b, Qt::LeftButton);
        });
    }
    QString statut() const { return fenetre_->statusBar()->currentMessage(); }

    // Declared before the window, so it is destroyed after it: the folder outlasts the window that
    // reads it.
    std::unique_ptr<QTemporaryDir> racine_;
    std::unique_ptr<suivi::FenetreSuivi> fenetre_;
    // Made anew on each test's window, and to be used only between init and cleanup.
    suivi::GestionDeLaClasse* gestion_ = nullptr;
    QStringList ratees_;  // what a dialog's handler could not do

private slots:
    // Runs once, before the first init, so the windows and dialogs of the tests are built with the
    // translations in place.
    void initTestCase() { suivi::installerTraductions(); }

    void init() {
        racine_ = std::make_unique<QTemporaryDir>();
        // Makes the whole chain of folders in one call. The folder and its files exist before the
        // window is built on them; the archive folder is left for the actions to create.
        QVERIFY(QDir().mkpath(eleves()));
        // Arthur's level, 5, differs from the 4 of his only series: the level to play next is kept
        // apart from the results already there.
        ecrire(fichier("Arthur"),
               series("5", {"05/12/2026 -> Niveau 4. Nombres 0 à 6 : 14 point(s)."}));
        ecrire(fichier("Béa"),
               series("2", {"20/11/2026 -> Niveau 2. Nombres 0 à 5 : 4 point(s)."}));
        ecrire(fichier("Emma"),
               series("3", {"15/12/2026 -> Niveau 3. Nombres 0 à 6 : 7 point(s).",
                            "16/12/2026 -> Niveau 3. Nombres 0 à 6 : 11 point(s)."}));
        fenetre_ = std::make_unique<suivi::FenetreSuivi>(eleves(), [] { return aujourdhui; });
        gestion_ = new suivi::GestionDeLaClasse(*fenetre_);
        fenetre_->show();
        fenetre_->activateWindow();
        // The simulated clicks and the search for the active modal dialog need a window the
        // desktop has really brought up.
        QVERIFY(QTest::qWaitForWindowActive(fenetre_.get()));
        // A test that failed in cleanup left its notes behind; they must not fail the next one
        // too.
        ratees_.clear();
    }
    void cleanup() {
        // The failures of the dialog gestures surface here, in the test that armed them. After
        // that the window goes first, then the folder it was showing.
        QVERIFY2(ratees_.isEmpty(), qPrintable(ratees_.join(QLatin1Char('\n'))));
        fenetre_.reset();
        racine_.reset();
    }

    void theMenuOffersEveryActionInFrenchAndWhatNeedsAPupilOnlyWithOneChosen() {
        QCOMPARE(gestion_->menu()->title(), QStringLiteral("É&lèves"));
        QStringList textes;
        for (const QAction* a : gestion_->menu()->actions()) {
            textes << a->text();
        }
        // Separators are actions with an empty text. Taking them out leaves the entries alone,
        // still compared in their order.
        textes.removeAll(QString());
        QCOMPARE(textes,
                 (QStringList{"Inscrire une liste d’élèves…", "Changer le niveau de l’élève…",
                              "Renommer l’élève…", "Ranger l’élève dans les archives…",
                              "Ramener un élève des archives…", "Voir les archives",
                              "Nouvelle année scolaire…"}));
        fenetre_->tableau()->clearSelection();
        QVERIFY(!entree(QStringLiteral("Renommer l’élève…"))->isEnabled());
        choisirEleve(QStringLiteral("Béa"));
        QVERIFY(entree(QStringLiteral("Renommer l’élève…"))->isEnabled());
    }

    // A CSV of the school's administration chosen in the file dialog: each new name is a
    // pupil at level 1, a pupil already there is left as is, a refused name says why.
    void aListChosenInTheFileDialogRegistersTheClassAndSaysEachIssue() {
        const QString liste = racine_->filePath(QStringLiteral("CP-A.csv"));
        // The literals are cut after \xA9 because a hexadecimal escape takes in every hexadecimal
        // digit that follows: the "a" of "Léa" would become part of it. The file counts 87 bytes:
        // 3 for the byte order mark, 20 for the heading, then 16, 18, 15 and 15 for the pupils,
        // each "é" taking two and each line end two.
        ecrire(liste,
               "\xEF\xBB\xBFNom;Pr\xC3\xA9nom;Classe\r\nMartin;L\xC3\xA9"
               "a;CP\r\n"
               "Durand;Arthur;CP\r\nDupont;a/b;CP\r\nPetit;b\xC3\xA9"
               "a;CP\r\n");
        const QByteArray arthur = lire(fichier("Arthur"));
        {
            QFile fichier(liste);
            // Opened for reading and writing, which keeps the content, because setFileTime needs
            // an open file. The block closes it before the dialog looks at it.
            QVERIFY(fichier.open(QIODevice::ReadWrite));
            QVERIFY(fichier.setFileTime(QDateTime(QDate(2026, 12, 18), QTime(16, 5)),
                                        QFileDevice::FileModificationTime));
        }
        QStringList boutonsDuDialogue;
        QString taille;
        QString tailleDeux;
        QString date;
        // A list of some two thousand bytes, whose size the dialog gives in kibibytes.
        const QString deux = racine_->filePath(QStringLiteral("CE1.txt"));
        ecrire(deux, QByteArray(2000, 'a'));
        quandOuvert<QFileDialog>([&](QFileDialog* d) {
            boutonsDuDialogue = boutonsDe(d);
            d->setDirectory(racine_->path());
            d->setViewMode(QFileDialog::Detail);
            // The list's size and date, as the dialog's own model writes them.
            auto* modele = d->findChild<QFileSystemModel*>();
            // The file system model gathers its details in the background, so a size may still be
            // empty when the dialog appears. Waiting runs the event loop that brings them in.
            const QDeadlineTimer fin(attente);
            while (modele != nullptr && !fin.hasExpired() &&
                   modele->index(deux).siblingAtColumn(1).data().toString().isEmpty()) {
                QTest::qWait(10);
            }
            const QModelIndex index = modele != nullptr ? modele->index(liste) : QModelIndex();
            taille = index.siblingAtColumn(1).data().toString();
            tailleDeux = modele->index(deux).siblingAtColumn(1).data().toString();
            date = index.siblingAtColumn(3).data().toString();
            d->selectFile(liste);
            // accept is protected in QFileDialog, but as a slot it can be called by name through
            // the meta-object.
            QMetaObject::invokeMethod(d, "accept");
        });
        QString compteRendu;
        // Armed before the trigger, like the file dialog's gesture: both dialogs come and go
        // within that one call, the report after the choice of the list.
        repondre(QStringLiteral("OK"), &compteRendu);
        entree(QStringLiteral("Inscrire une liste d’élèves…"))->trigger();

        // The words of Qt's own buttons come from Qt's French catalogue. Where it is not
        // installed, they can't be expected in French, and this check is left out.
        if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                          QStringLiteral("/qtbase_fr.qm"))) {
            QVERIFY2(boutonsDuDialogue.contains(QStringLiteral("Ouvrir")) &&
                         boutonsDuDialogue.contains(QStringLiteral("Annuler")),
                     qPrintable(boutonsDuDialogue.join(QLatin1Char('|'))));
        }
        // French whatever the desktop's language: the test runs under the "C" locale.
        QCOMPARE(taille, QStringLiteral("87 octets"));
        // 2000 bytes divided by 1024 make 1.953, shown with two decimals and a French comma.
        QCOMPARE(tailleDeux, QStringLiteral("1,95 Kio"));
        QCOMPARE(date, QStringLiteral("18/12/2026 16:05"));
        // Of the four names, "Léa" and "béa" are registered, "Arthur" is already there and "a/b"
        // is refused, hence 2, 1 and 1. "béa" counts as registered although a remark is made on
        // it.
        QCOMPARE(compteRendu,
                 QStringLiteral("2 élèves inscrits, 1 déjà là, 1 refusé.\n"
                                "«\u00a0Arthur\u00a0» est déjà inscrit : son fichier reste tel "
                                "quel.\n"
                                "«\u00a0a/b\u00a0» n’est pas inscrit : un prénom ne peut contenir "
                                "ni « / » ni « \\ », ni être « . » ou « .. ».\n"
                                "«\u00a0béa\u00a0» ne diffère de «\u00a0Béa\u00a0» que par les "
                                "majuscules : le jeu en fait deux élèves."));
        QCOMPARE(statut(), QStringLiteral("2 élèves inscrits, 1 déjà là, 1 refusé."));
        // Polled, as the table may catch up with the folder after the action has returned. "Béa"
        // and "béa" are two rows because they are two files, which takes a file system that tells
        // case apart.
        QTRY_COMPARE_WITH_TIMEOUT(colonne(suivi::colEleve),
                                  (QStringList{"Arthur", "Béa", "béa", "Emma", "Léa"}), attente);
        QCOMPARE(lire(fichier("Léa")), texteEleve("1"));
        QCOMPARE(lire(fichier("Arthur")), arthur);
    }

    // The level set holds from the next series; every series stays in the file.
    void theChosenPupilsLevelIsSetAndEverySeriesKept() {
        choisirEleve(QStringLiteral("Emma"));
        QString question;
        quandOuvert<QInputDialog>([&](QInputDialog* d) {
            question = d->labelText();
            // The dialog starts from Emma's present level, the 3 written by init, so accepting it
            // untouched would change nothing.
            QCOMPARE(d->intValue(), 3);
            QCOMPARE(boutonsDe(d), (QStringList{"Annuler", "Changer le niveau"}));
            d->setIntValue(1);
            QTest::mouseClick(bouton(d, QStringLiteral("Changer le niveau")), Qt::LeftButton);
        });
        entree(QStringLiteral("Changer le niveau de l’élève…"))->trigger();
        QCOMPARE(question, QStringLiteral("Le niveau de la prochaine série de «\u00a0Emma\u00a0», "
                                          "de 1 à 32 ; ses séries restent dans son fichier :"));
        // The level alone goes from 3 to 1; the two series are still those of level 3, in the same
        // order.
        QCOMPARE(lire(fichier("Emma")),
                 series("1", {"15/12/2026 -> Niveau 3. Nombres 0 à 6 : 7 point(s).",
                              "16/12/2026 -> Niveau 3. Nombres 0 à 6 : 11 point(s)."}));
        QCOMPARE(statut(), QStringLiteral("«\u00a0Emma\u00a0» jouera désormais au niveau 1."));
        // Emma is the third row, after Arthur and Béa, hence the index 2.
        QTRY_COMPARE_WITH_TIMEOUT(colonne(suivi::colNiveau).at(2), QStringLiteral("1"), attente);
    }

    // A name the game would refuse, or another pupil's, is refused with its reason and
    // changes nothing; a good one moves the file whole.
    void aPupilIsRenamedWholeAndANameTakenIsRefusedWithItsReason() {
        const QByteArray bea = lire(fichier("Béa"));
        // Goes through the whole gesture for a new name. trigger returns once the name dialog, and
        // the refusal that may follow it, are closed, so the results can be checked right after a
        // call.
        const auto renommer = [&](const QString& nouveau) {
            choisirEleve(QStringLiteral("Béa"));
            quandOuvert<QInputDialog>([nouveau](QInputDialog* d) {
                QCOMPARE(d->textValue(), QStringLiteral("Béa"));
                d->setTextValue(nouveau);
                QTest::mouseClick(bouton(d, QStringLiteral("Renommer")), Qt::LeftButton);
            });
            entree(QStringLiteral("Renommer l’élève…"))->trigger();
        };
        QString refus;
        // Armed before the name dialog is even asked for: its timer passes over that dialog, which
        // is no message box, and answers the refusal that comes next.
        repondre(QStringLiteral("OK"), &refus);
        renommer(QStringLiteral("Arthur"));
        QVERIFY2(refus.startsWith(QStringLiteral("«\u00a0Béa\u00a0» n’est pas renommé : ")),
                 qPrintable(refus));
        QVERIFY2(refus.contains(QStringLiteral("Arthur")), qPrintable(refus));
        // Neither side of the clash has moved: Béa keeps her file, and Arthur's has not been
        // overwritten by it.
        QCOMPARE(lire(fichier("Béa")), bea);
        QCOMPARE(lire(fichier("Arthur")),
                 series("5", {"05/12/2026 -> Niveau 4. Nombres 0 à 6 : 14 point(s)."}));

        renommer(QStringLiteral("Béatrice"));
        QCOMPARE(statut(),
                 QStringLiteral("«\u00a0Béa\u00a0» s’appelle maintenant «\u00a0Béatrice\u00a0»."));
        QCOMPARE(lire(fichier("Béatrice")), bea);
        QVERIFY(!QFile::exists(fichier("Béa")));
        QTRY_COMPARE_WITH_TIMEOUT(colonne(suivi::colEleve),
                                  (QStringList{"Arthur", "Béatrice", "Emma"}), attente);
    }

    // Archived once confirmed, the pupil's file goes whole beside the pupil folder; the
    // archive shows in a window that only reads; the pupil comes back the same way. A move
    // never replaces a file already there.
    void aPupilArchivedOnceConfirmedIsShownReadOnlyAndComesBack() {
        const QByteArray emma = lire(fichier("Emma"));
        choisirEleve(QStringLiteral("Emma"));
        QString question;
        repondre(QStringLiteral("Ranger dans les archives"), &question);
        entree(QStringLiteral("Ranger l’élève dans les archives…"))->trigger();
        QCOMPARE(question, QStringLiteral("Ranger «\u00a0Emma\u00a0» dans les archives, "
                                          "«\u00a0%1\u00a0» ? Son fichier y garde toutes ses "
                                          "séries ; rien n’est effacé, et « Ramener un élève des "
                                          "archives… » le fait revenir dans la classe.")
                               .arg(archives()));
        // The same bytes in the archive and no file left in the class: a move, not a copy.
        QCOMPARE(lire(QDir(archives()).filePath(QStringLiteral("Emma"))), emma);
        QVERIFY(!QFile::exists(fichier("Emma")));
        QTRY_COMPARE_WITH_TIMEOUT(colonne(suivi::colEleve), (QStringList{"Arthur", "Béa"}),
                                  attente);

        QCOMPARE(gestion_->sousDossiersDesArchives(), QStringList{QString()});
        suivi::FenetreSuivi* archive = gestion_->montrerArchive(QString());
        // The archive has a window and a model of its own, filled on its own time, hence the wait
        // before its first pupil is read.
        QTRY_COMPARE_WITH_TIMEOUT(archive->modele().rowCount(), 1, attente);
        QCOMPARE(archive->modele().synthese().eleves[0].nom, QStringLiteral("Emma"));
        QCOMPARE(archive->windowTitle(), QStringLiteral("Suivi des élèves — CP-A, élèves partis"));
        QStringList menus;
        for (const QAction* a : archive->menuBar()->actions()) {
            menus << a->text();
        }
        // The File menu alone: the window on the archive has no "Élèves" menu, hence no entry
        // there to change a class.
        QCOMPARE(menus, QStringList{QStringLiteral("&Fichier")});
        archive->close();

        // Emma is not there to choose from the combo until the other Emma is out of the way.
        ecrire(fichier("Emma"), texteEleve("1"));
        QString refus;
        repondre(QStringLiteral("OK"), &refus);
        // Called directly, without the dialog that offers the names. The refusal is shown and
        // answered within the call, so its text is known when false comes back.
        QVERIFY(!gestion_->ramener(QStringLiteral("Emma"), QString()));
        QVERIFY2(refus.startsWith(QStringLiteral("«\u00a0Emma\u00a0» reste dans les archives : ")),
                 qPrintable(refus));
        // Both files named Emma are intact, the new one in the class and the old one in the
        // archive.
        QCOMPARE(lire(fichier("Emma")), texteEleve("1"));
        QCOMPARE(lire(QDir(archives()).filePath(QStringLiteral("Emma"))), emma);
        QVERIFY(QFile::remove(fichier("Emma")));

        QStringList choix;
        quandOuvert<QInputDialog>([&](QInputDialog* d) {
            // The names are noted before the click, while the dialog still exists.
            choix = d->comboBoxItems();
            QTest::mouseClick(bouton(d, QStringLiteral("Ramener dans la classe")), Qt::LeftButton);
        });
        entree(QStringLiteral("Ramener un élève des archives…"))->trigger();
        QCOMPARE(choix, QStringList{QStringLiteral("Emma")});
        QCOMPARE(statut(), QStringLiteral("«\u00a0Emma\u00a0» revient dans la classe."));
        QCOMPARE(lire(fichier("Emma")), emma);
        QTRY_COMPARE_WITH_TIMEOUT(colonne(suivi::colEleve), (QStringList{"Arthur", "Béa", "Emma"}),
                                  attente);
    }

    void anArchivingNotConfirmedMovesNothing() {
        const QByteArray emma = lire(fichier("Emma"));
        choisirEleve(QStringLiteral("Emma"));
        QString question;
        repondre(QStringLiteral("Annuler"), &question);
        entree(QStringLiteral("Ranger l’élève dans les archives…"))->trigger();
        // Shows that the question was really asked. Without this, an action that did nothing at
        // all would pass the checks that follow.
        QVERIFY(!question.isEmpty());
        QCOMPARE(lire(fichier("Emma")), emma);
        QVERIFY(!QFile::exists(QDir(archives()).filePath(QStringLiteral("Emma"))));
    }

    // A new year: the school year of the class's latest series names the archive; the pupils
    // ticked stay, their files whole, and the others go whole into it once confirmed.
    void aNewYearArchivesTheClassButThePupilsKept() {
        const QByteArray arthur = lire(fichier("Arthur"));
        const QByteArray bea = lire(fichier("Béa"));
        const QByteArray emma = lire(fichier("Emma"));
        entree(QStringLiteral("Nouvelle année scolaire…"))->trigger();
        // This dialog doesn't hold up the action: trigger returns and the test works on the dialog
        // from here, so it is waited for by polling instead of through an armed gesture.
        QTRY_VERIFY_WITH_TIMEOUT(
            gestion_->choixAnnee() != nullptr && gestion_->choixAnnee()->isVisible(), attente);
        suivi::ChoixAnnee* choix = gestion_->choixAnnee();
        // The latest series is Emma's of 16/12/2026, which falls in the school year begun in 2026,
        // hence 2026-2027.
        const QString vers = QDir(archives()).filePath(QStringLiteral("2026-2027"));
        QCOMPARE(choix->consigne(),
                 QStringLiteral("La classe de l’année 2026-2027 va dans les archives, "
                                "«\u00a0%1\u00a0», où elle se consulte toujours ; rien n’est "
                                "effacé. Cochez les élèves qui restent dans la classe : leur "
                                "fichier reste tel quel.\n3 élèves aux archives, aucun dans la "
                                "classe.")
                     .arg(vers));
        QListWidget* liste = choix->liste();
        QListWidgetItem* emmaReste =
            liste->findItems(QStringLiteral("Emma"), Qt::MatchExactly).front();
        const QRect rect = liste->visualItemRect(emmaReste);
        // Aims at the check box at the left end of the row, as a click on the name would not tick
        // it. Half the row's height from the edge falls inside the box: 10 pixels in for a row 20
        // high.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + rect.height() / 2, rect.center().y()));
        QTRY_COMPARE_WITH_TIMEOUT(emmaReste->checkState(), Qt::Checked, attente);
        // The counts follow the tick: from 3 leaving and none staying to 2 and 1.
        QVERIFY(
            choix->consigne().endsWith(QStringLiteral("2 élèves aux archives, 1 dans la classe.")));

        QString question;
        repondre(QStringLiteral("Ranger la classe"), &question);
        QTest::mouseClick(bouton(choix, QStringLiteral("Archiver l’année")), Qt::LeftButton);
        // The confirmation may open during the click or after it; its text arriving shows that it
        // has been read and is being answered.
        QTRY_VERIFY_WITH_TIMEOUT(!question.isEmpty(), attente);
        QCOMPARE(question, QStringLiteral("Ranger 2 élèves dans «\u00a0%1\u00a0» ? 1 élève reste "
                                          "dans la classe. Rien n’est effacé.")
                               .arg(vers));
        // The table shrinking to Emma tells that the move is done, so the status and the files are
        // read after it.
        QTRY_COMPARE_WITH_TIMEOUT(colonne(suivi::colEleve), QStringList{QStringLiteral("Emma")},
                                  attente);
        QCOMPARE(statut(), QStringLiteral("Nouvelle année : 2 élèves rangés dans «\u00a0%1\u00a0», "
                                          "1 élève gardé dans la classe.")
                               .arg(vers));
        QCOMPARE(lire(fichier("Emma")), emma);
        QCOMPARE(lire(QDir(vers).filePath(QStringLiteral("Arthur"))), arthur);
        QCOMPARE(lire(QDir(vers).filePath(QStringLiteral("Béa"))), bea);
        // The year's folder is now listed under its name, the one from which its pupils could be
        // shown or brought back.
        QCOMPARE(gestion_->sousDossiersDesArchives(), QStringList{QStringLiteral("2026-2027")});
    }
};

// Qt is told French numbers and dates before it starts, as the program does.
int main(int argc, char** argv) {
    suivi::nombresEtDatesEnFrancais();
    QApplication application(argc, argv);
    // Declared after the application, so destroyed before it: a window left by a failed test still
    // goes while the application exists, as widgets require.
    GestionTest test;
    // The result, zero when every test passed, becomes the exit code by which a test runner judges
    // the program.
    return QTest::qExec(&test, argc, argv);
}

#include "gestion_test.moc"
