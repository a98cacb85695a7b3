/*
 * Drives the game's real Qt widgets with mouse clicks and checks which phrases are played, in
 * which order. Before each data row, init() fills a temporary folder with one tiny WAV per phrase,
 * points the backend's voice at it and starts the game. A HeardSpeaker stands in for the sound
 * output and appends each file's base name to the list it shares with VoiceTest. The test function
 * then performs the row's event and compares that list with the expected one, so the voice must be
 * enabled before any click.
 */
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "game_support.h"
#include "toolkit/controls.h"
#include "toolkit/qt/qt_application.h"
#include "toolkit/qt/qt_widgets.h"
#include "toolkit/qt/speaker/speaker.h"
#include "unit1/voice/phrases.h"

using namespace widget_support;

namespace {

// Keeps the names of the files the game has played, in order.
class HeardSpeaker : public tk::qt::Speaker {
public:
    explicit HeardSpeaker(QStringList& heard) : heard_(heard) {}
    void play(const std::string& file, std::shared_ptr<const std::vector<std::int16_t>>) override {
        // Dropping the folder and ".wav" gives back the phrase name the file was created from:
        // "consigne-lire.wav" is kept as "consigne-lire".
        heard_ << QFileInfo(QString::fromStdString(file)).completeBaseName();
    }
    void stop() override {}

private:
    QStringList& heard_;
};

// The smallest file that is a WAV with sound: the 44-byte header and two samples.
constexpr char wav[] =
    "RIFF\x28\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00"
    "\x44\xAC\x00\x00\x02\x00\x10\x00"
    "data\x04\x00\x00\x00\x10\x00\x20\x00";

enum class Evenement { Jouer, ClicSurLaConsigne, VerifierSansReponse, FinDeSerie, Representer };

}  // namespace

// QFETCH and addColumn carry the enum through Qt's metatype system; the macro must stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Evenement)

// The rule events that say a phrase, made on the real widgets of the game, each phrase heard
// through the Qt backend's voice from a folder that holds every phrase of the game.
class VoiceTest : public GameTest {
    Q_OBJECT

public:
    using GameTest::GameTest;

private slots:
    void init() {
        // One VoiceTest object serves all the rows, so phrases left from the previous row would
        // break the comparison.
        heard_.clear();
        phrases_ = std::make_unique<QTemporaryDir>();
        for (const Phrase& phrase : phrases()) {
            QFile file(phrases_->filePath(QString::fromStdString(phrase.nom) + ".wav"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The minus one leaves out the literal's terminating NUL; strlen would not do, as the
            // header itself contains zero bytes.
            file.write(wav, sizeof wav - 1);
        }
        auto& qt = dynamic_cast<tk::qt::QtApplication&>(application_);
        qt.voice().enable({phrases_->path().toStdString()}, std::make_unique<HeardSpeaker>(heard_));
        QVERIFY(demarrer({"Lucas"}));
    }
    void cleanup() { arreter(); }

    void eachEventSaysItsPhraseOnRealWidgets_data() {
        QTest::addColumn<Evenement>("evenement");
        QTest::addColumn<QStringList>("dites");
        QTest::newRow("Jouer") << Evenement::Jouer << QStringList{"consigne-lire"};
        QTest::newRow("a click on the instruction")
            << Evenement::ClicSurLaConsigne << QStringList{"consigne-lire", "consigne-lire"};
        QTest::newRow("Vérifier with nothing written")
            << Evenement::VerifierSansReponse << QStringList{"consigne-lire", "rien-ecrit"};
        QTest::newRow("the series' last tick with ten points")
            << Evenement::FinDeSerie << QStringList{"consigne-lire", "fini", "bravo-niveau-2"};
        QTest::newRow("Représenter in learning mode")
            << Evenement::Representer << QStringList{"consigne-representer"};
    }
    void eachEventSaysItsPhraseOnRealWidgets() {
        QFETCH(Evenement, evenement);
        QFETCH(QStringList, dites);
        TForm1& f = jeu_->form1;
        // This row neither chooses a pupil nor clicks BitBtn1, which is why its expected list
        // lacks "consigne-lire".
        if (evenement == Evenement::Representer) {
            QTest::mouseClick(tk::qt::widgetOf(f.BitBtn6), Qt::LeftButton);
            QTest::mouseClick(tk::qt::widgetOf(f.Button8), Qt::LeftButton);
            QCOMPARE(heard_, dites);
            return;
        }
        QVERIFY(chooseFromList(*static_cast<QComboBox*>(tk::qt::widgetOf(f.ComboBox1)), "Lucas"));
        QTest::mouseClick(tk::qt::widgetOf(f.BitBtn1), Qt::LeftButton);
        switch (evenement) {
            case Evenement::Jouer:
            // Already returned above; listed so that the switch names every enumerator.
            case Evenement::Representer:
                break;
            case Evenement::ClicSurLaConsigne:
                QTest::mouseClick(tk::qt::widgetOf(f.Label1), Qt::LeftButton, {}, QPoint(5, 5));
                break;
            case Evenement::VerifierSansReponse: {
                QTest::mouseClick(tk::qt::widgetOf(f.commence), Qt::LeftButton);
                // Must exist before the click, since it answers boxes only while it lives.
                const BoxAnswerer ok("OK");
                QTest::mouseClick(tk::qt::widgetOf(f.BitBtn5), Qt::LeftButton);
                QTRY_COMPARE_WITH_TIMEOUT(ok.seen(), QStringList{"Tu n'as rien écrit"}, 5000);
                break;
            }
            case Evenement::FinDeSerie: {
                QTest::mouseClick(tk::qt::widgetOf(f.commence), Qt::LeftButton);
                // Set after the click on commence, these values bring the running series to its
                // end without playing it through.
                f.etat.points = 10;
                f.etat.temps = 99;
                // The box waits for the pupil: its phrase is already said when it opens.
                QStringList whileOpen;
                BoxAnswerer ok("OK");
                // Copies the list just before the box is answered, proving that "bravo-niveau-2"
                // comes only afterwards.
                ok.whenAnswered = [&](QMessageBox&) { whileOpen = heard_; };
                QTRY_VERIFY_WITH_TIMEOUT(f.Fini.visible(), 10000);
                QCOMPARE(whileOpen, (QStringList{"consigne-lire", "fini"}));
                break;
            }
        }
        // The whole list is compared, so an extra, missing or reordered phrase fails the row.
        QCOMPARE(heard_, dites);
    }

private:
    QStringList heard_;
    std::unique_ptr<QTemporaryDir> phrases_;
};

int main(int argc, char** argv) {
    return runWidgetTests<VoiceTest>(argc, argv);
}

#include "voice_test.moc"
