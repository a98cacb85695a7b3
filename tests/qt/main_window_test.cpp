/*
 * Checks the colours, positions and tooltips of the main window as Qt shows them. Each test gets a
 * new game, changes a few controls or values directly, then reads widget properties or grabs an
 * image and compares pixels at fixed points. An image of the whole window includes the menu bar,
 * so heights measured below the bar are shifted by menuHeight; the gauge is grabbed alone and has
 * its own coordinates.
 */
#include <QApplication>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <set>
#include <string>

#include "game_support.h"
#include "toolkit/controls.h"
#include "toolkit/qt/qt_widgets.h"
#include "unit1/form1_layout.h"

using namespace widget_support;

namespace {

constexpr int menuHeight = 20;
const QColor couleurFenetre(0xF9, 0xAE, 0xFF);
const QColor couleurEntree(0xDD, 0xDD, 0xFF);
const QColor couleurListe(0xD0, 0xFF, 0xCF);
const QColor fondJauge(0xAA, 0x10, 0xAA);
const QColor bordJauge(0x00, 0x80, 0x00);
const QColor remplissage(0x00, 0xFF, 0x00);
const QColor bordRemplissage(0xFF, 0x00, 0x00);

// The columns where the surface holds black score pixels, as [first, last].
std::pair<int, int> encreNoire(const QImage& image) {
    // The range starts reversed, so that an image without dark pixels gives first above last.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // value() is the largest of the three colour channels, so the pixel must be dark in
            // all of them. The gauge's own colours stay out: the lowest, its green border, has a
            // value of 128.
            if (QColor(image.pixel(x, y)).value() < 40) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

}  // namespace

// The real main window, on the Qt backend, in a fresh working directory.
class MainWindowTest : public GameTest {
    Q_OBJECT

public:
    using GameTest::GameTest;

private slots:
    void init() { QVERIFY(demarrer()); }
    void cleanup() { arreter(); }

    void theEntryScreenShowsOnlyTheEntryPanelInAFrameOfTheWindowColour() {
        const QImage image = grabWindow(*jeu_->fenetre1);
        QCOMPARE(image.size(), QSize(1010, 641));
        // 4 pixels at the left and top, 5 at the right and bottom.
        for (int y = menuHeight; y < image.height(); ++y) {
            for (int x : {0, 3, 1005, 1009}) {
                QCOMPARE(pixelAt(image, x, y), couleurFenetre);
            }
        }
        for (int x = 0; x < image.width(); ++x) {
            for (int y : {menuHeight, menuHeight + 3, menuHeight + 616, menuHeight + 620}) {
                QCOMPARE(pixelAt(image, x, y), couleurFenetre);
            }
        }
        QVERIFY(pixelAt(image, 4, 300) != couleurFenetre);
        QCOMPARE(pixelAt(image, 200, menuHeight + 300), couleurEntree);
        // The sums add the panel's offset, the list's offset in the panel and 300 pixels more,
        // which gives the point (659, 339).
        QCOMPARE(pixelAt(image, 4 + 355 + 300, menuHeight + 4 + 15 + 300), couleurListe);
    }

    void theApplicationIconIsTheLogoDecodedOnceWithTheLogosPicture() {
        application_.setIcon("logo");
        const QPixmap logo(QStringLiteral(":/pictures/logo.png"));
        QVERIFY2(!logo.isNull(), "the pictures are linked in");
        const QPixmap icon = QApplication::windowIcon().pixmap(logo.size());
        QCOMPARE(icon.toImage(), logo.toImage());
        // Equal pixels could still come from two decodings; equal cache keys show that both
        // pixmaps share the same data.
        QCOMPARE(icon.cacheKey(), logo.cacheKey());
    }

    // As on the recording backend: a window of 1010 x 621 below its 20-pixel menu bar.
    void theWindowIsCentredOnA1024By768ScreenMenuBarIncluded() {
        QCOMPARE(application_.screenWidth(), 1024);
        QCOMPARE(application_.screenHeight(), 768);
        const tk::Window& fenetre = jeu_->form1.Form1;
        // The left edge is (1024 - 1010) / 2 = 7 and the top is (768 - 641) / 2 = 63.5, cut to 63.
        QCOMPARE((QList<int>{fenetre.left(), fenetre.top(), fenetre.width(), fenetre.height()}),
                 (QList<int>{7, 63, 1010, 641}));
        QCOMPARE(tk::qt::widgetOf(*jeu_->fenetre1).frameGeometry(), QRect(7, 63, 1010, 641));
    }

    void tooltipsShowOnlyOnTheBeadsTheBlockAndTheLogo() {
        const std::set<std::string> avecBulle{"Image1", "Image2",  "Image3",  "Image4",
                                              "Image5", "Image6",  "Image7",  "Image8",
                                              "Image9", "Image10", "Quinte1", "Logo1"};
        for (const tk::ControlSpec& entree : form1Layout().controls) {
            if (entree.kind == tk::Kind::Timer || entree.kind == tk::Kind::MenuItem ||
                entree.kind == tk::Kind::Voice) {
                continue;
            }
            auto& controle = jeu_->fenetre1->get<tk::Control>(entree.name);
            const std::string marqueur = controle.hint();
            // Every control gets a text for the moment, so an empty tooltip on the widget means
            // that hints are not shown there, not that the hint was empty. The old hint is put
            // back below, and the last check of the test relies on it for Image7.
            controle.setHint("?");
            QWidget* widget = tk::qt::widgetOf(controle);
            QVERIFY(widget);
            QCOMPARE(widget->toolTip().isEmpty() ? "none" : "shown",
                     avecBulle.count(entree.name) ? "shown" : "none");
            controle.setHint(marqueur);
        }
        // A bead's tooltip is its state marker.
        QCOMPARE(tk::qt::widgetOf(jeu_->form1.Image7)->toolTip(), QString("0"));
    }

    void theBeadWidgetsStandWhereTheAbacusPutThem() {
        for (int j = 1; j <= 10; ++j) {
            auto& bille = jeu_->fenetre1->get<tk::Picture>("Image" + std::to_string(j));
            // The beads are 46 pixels apart: Image1 stands at 303 and Image10 at 717.
            QCOMPARE(tk::qt::widgetOf(bille)->x(), 257 + 46 * j);
            QCOMPARE(tk::qt::widgetOf(bille)->y(), 245);
        }
    }

    void theThumbKeepsItsWhiteGroundOnAColouredFrame() {
        // The entry panel is hidden first so that the grab shows the frame, the thumb and the
        // beads.
        jeu_->form1.Entree.hide();
        jeu_->form1.Shape1.setBrushColor(tk::clLime);
        jeu_->form1.Image11.show();
        const QImage image = grabWindow(*jeu_->fenetre1);
        const QColor blanc(0xFF, 0xFF, 0xFF);
        const QColor vert(0x00, 0xFF, 0x00);
        const int x = 374;
        const int y = menuHeight + 346;
        // The picture is 100 x 109, drawn unscaled in a control of 107 x 115.
        QCOMPARE(pixelAt(image, x + 1, y + 1), blanc);
        // This is the last pixel of the picture, at its bottom right corner. The next two points
        // lie beyond the picture but inside the control, so the frame's green must show there.
        QCOMPARE(pixelAt(image, x + 99, y + 108), blanc);
        QCOMPARE(pixelAt(image, x + 103, y + 50), vert);
        QCOMPARE(pixelAt(image, x + 50, y + 112), vert);
        // A bead's transparent corner shows the frame through it.
        QCOMPARE(pixelAt(image, 303 + 1, menuHeight + 245 + 1), vert);
    }

    void theGaugeFillsFromTheBottom_data() {
        QTest::addColumn<int>("t");
        QTest::addColumn<int>("haut");  // top edge of the fill; none above the bottom for t = 0
        QTest::newRow("empty") << 0 << 420;
        QTest::newRow("half") << 50 << 211;
        QTest::newRow("full") << 100 << 2;
    }
    void theGaugeFillsFromTheBottom() {
        QFETCH(int, t);
        QFETCH(int, haut);
        jeu_->form1.gaugeProgress(t);
        const QImage image = tk::qt::widgetOf(jeu_->form1.gauge)->grab().toImage();
        QCOMPARE(image.size(), QSize(120, 418));
        const int x = 60;
        QCOMPARE(pixelAt(image, x, 0), bordJauge);
        QCOMPARE(pixelAt(image, 0, 200), bordJauge);
        QCOMPARE(pixelAt(image, x, 417), bordJauge);
        if (haut < 416) {
            // Just above a half fill, row 210 shows the gauge's ground. Above a full one, row 1
            // still belongs to the gauge's border.
            QCOMPARE(pixelAt(image, x, haut - 1), haut > 2 ? fondJauge : bordJauge);
            QCOMPARE(pixelAt(image, x, haut), bordRemplissage);
            QCOMPARE(pixelAt(image, x, haut + 1), remplissage);
            QCOMPARE(pixelAt(image, x, 414), remplissage);
            QCOMPARE(pixelAt(image, x, 415), bordRemplissage);
            // Columns 2 and 117 are the left and right edges of the fill; row 300 lies inside it
            // for both the half and the full gauge.
            QCOMPARE(pixelAt(image, 2, 300), bordRemplissage);
            QCOMPARE(pixelAt(image, 117, 300), bordRemplissage);
        } else {
            QCOMPARE(pixelAt(image, x, 414), fondJauge);
        }
    }

    void theGaugeSurvivesARepaint() {
        jeu_->form1.gaugeProgress(50);
        QWidget* jauge = tk::qt::widgetOf(jeu_->form1.gauge);
        // repaint() paints at once, so the grab that follows shows whether the fill is drawn again
        // and not just once by gaugeProgress.
        jauge->repaint();
        QCOMPARE(pixelAt(jauge->grab().toImage(), 60, 211), bordRemplissage);
    }

    void aTwoDigitScoreStaysCentred() {
        jeu_->form1.etat.temps = 100;
        QWidget* jauge = tk::qt::widgetOf(jeu_->form1.gauge);
        jeu_->form1.lescore(7);
        const auto [debut7, fin7] = encreNoire(jauge->grab().toImage());
        jeu_->form1.lescore(12);
        const auto [debut12, fin12] = encreNoire(jauge->grab().toImage());
        // Without dark pixels the range would be 120 and -1, whose sum of 119 would pass the
        // centring test below.
        QVERIFY(fin7 >= debut7);
        // First plus last column is twice the centre of the digits, and 120 is twice the middle of
        // a gauge 120 pixels wide. A difference of 4 therefore lets the centre be 2 pixels off.
        QVERIFY2(std::abs((debut7 + fin7) - 120) <= 4,
                 qPrintable(QString("7 spans %1 to %2").arg(debut7).arg(fin7)));
        QVERIFY2(std::abs((debut12 + fin12) - 120) <= 4,
                 qPrintable(QString("12 spans %1 to %2").arg(debut12).arg(fin12)));
        // One more digit moves the left edge by about half a digit's width.
        const int chiffre = fin7 - debut7;
        // The tolerance grows with the digit. If the 7 ran from column 50 to 70, chiffre would be
        // 20, the expected shift 10, and a shift from 2 to 18 would pass.
        QVERIFY2(std::abs((debut7 - debut12) - chiffre / 2) <= chiffre / 3 + 2,
                 qPrintable(QString("left edge %1 then %2").arg(debut7).arg(debut12)));
    }
};

int main(int argc, char** argv) {
    return runWidgetTests<MainWindowTest>(argc, argv);
}

#include "main_window_test.moc"
