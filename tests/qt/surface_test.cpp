/*
 * Draws on a Surface control in a real window and compares pixels, whole images or text sizes with
 * what is expected. Each data row gets a fresh form with a red pen, a lime brush and a ground
 * unlike either, so a pixel's colour tells whether the pen, the brush or nothing reached it. Most
 * checks grab the surface alone and use its own coordinates; the test that hides the window grabs
 * all of it, which shifts them by the control's position.
 */
#include <QObject>
#include <QTest>
#include <QWidget>
#include <memory>

#include "toolkit/controls.h"
#include "toolkit/qt/qt_widgets.h"
#include "widget_support.h"

using namespace widget_support;

namespace {

// Must match the control's colour 0xAA10AA in init; its first and last bytes are equal, so it
// reads the same in red-first and blue-first order.
const QColor background(0xAA, 0x10, 0xAA);
const QColor penColour(0xFF, 0x00, 0x00);
const QColor brushColour(0x00, 0xFF, 0x00);

}  // namespace

class SurfaceTest : public WidgetTest {
    Q_OBJECT

public:
    using WidgetTest::WidgetTest;

private slots:
    // The surface is 80 by 60 pixels at (10, 10) in the window, large enough for the rectangles
    // drawn below.
    void init() {
        auto gauge = control("gauge", tk::Kind::Surface, 10, 10, 80, 60);
        gauge.colour = 0xAA10AA;
        form_ = application_.createForm(windowLayout(100, 80, tk::clWhite, {gauge}));
        surface_ = &form_->get<tk::Surface>("gauge");
        surface_->setPenColor(tk::clRed);
        surface_->setBrushColor(tk::clLime);
        showWindow(*form_);
    }
    void cleanup() { form_.reset(); }

    void aRectangleCoversItsCornerPixelsAndTheWiderPenStraddlesItsOutline_data() {
        QTest::addColumn<int>("penWidth");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QColor>("expected");
        // The rectangle is (5, 4) to (15, 12): pixels 5 to 14 across and 4 to 11 down.
        QTest::newRow("1 px: top-left corner is pen") << 1 << 5 << 4 << penColour;
        QTest::newRow("1 px: bottom-right corner is pen") << 1 << 14 << 11 << penColour;
        QTest::newRow("1 px: just inside is brush") << 1 << 6 << 5 << brushColour;
        QTest::newRow("1 px: inside bottom-right is brush") << 1 << 13 << 10 << brushColour;
        QTest::newRow("1 px: column x2 is untouched") << 1 << 15 << 8 << background;
        QTest::newRow("1 px: row y2 is untouched") << 1 << 8 << 12 << background;
        QTest::newRow("1 px: left of x1 is untouched") << 1 << 4 << 8 << background;
        // The wider pen reaches one pixel to each side of the 1 px outline. The left edge at
        // column 5 becomes columns 4 to 6 and the right edge at column 14 becomes 13 to 15, so
        // column 15 is now pen and 16 is still ground. The top edge at row 4 covers rows 3 to 5,
        // which leaves row 2 alone.
        QTest::newRow("3 px: one pixel outside the corner") << 3 << 4 << 3 << penColour;
        QTest::newRow("3 px: one pixel inside the corner") << 3 << 6 << 5 << penColour;
        QTest::newRow("3 px: two pixels inside is brush") << 3 << 7 << 6 << brushColour;
        QTest::newRow("3 px: past x2 by one is pen") << 3 << 15 << 8 << penColour;
        QTest::newRow("3 px: past x2 by two is untouched") << 3 << 16 << 8 << background;
        QTest::newRow("3 px: above y1 by two is untouched") << 3 << 8 << 2 << background;
    }
    void aRectangleCoversItsCornerPixelsAndTheWiderPenStraddlesItsOutline() {
        QFETCH(int, penWidth);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QColor, expected);
        surface_->setPenWidth(penWidth);
        surface_->rectangle(5, 4, 15, 12);
        QCOMPARE(pixelAt(grabSurface(), x, y), expected);
    }

    void anEmptyOrUpsideDownRectangleDrawsNothing_data() {
        QTest::addColumn<QRect>("corners");
        // The QRect only carries two corners. Built from two points it keeps them as given, so
        // right() and bottom() return the second point exactly; built from a width and height,
        // right() would be one less than left plus width.
        QTest::newRow("no width") << QRect(QPoint(5, 4), QPoint(5, 12));
        QTest::newRow("no height") << QRect(QPoint(5, 4), QPoint(15, 4));
        QTest::newRow("bottom above top") << QRect(QPoint(2, 20), QPoint(30, 16));
    }
    void anEmptyOrUpsideDownRectangleDrawsNothing() {
        QFETCH(QRect, corners);
        // The whole image is compared, so a stray pixel anywhere on the surface fails the row.
        const QImage before = grabSurface();
        surface_->rectangle(corners.left(), corners.top(), corners.right(), corners.bottom());
        QCOMPARE(grabSurface(), before);
    }

    void theDrawingSurvivesARepaintAndTheWindowBeingHiddenAndShownAgain() {
        surface_->rectangle(0, 0, 40, 30);
        QWidget& window = tk::qt::widgetOf(*form_);
        // repaint() paints at once instead of queuing an update, so the drawing has to come from
        // something kept, not from the first painting.
        window.repaint();
        form_->window().hide();
        showWindow(*form_);
        const QImage shown = grabWindow(*form_);
        // Window coordinates: (10, 10) is the surface's (0, 0), a corner of the outline, and (30,
        // 25) is its (20, 15), inside the rectangle.
        QCOMPARE(pixelAt(shown, 10, 10), penColour);
        QCOMPARE(pixelAt(shown, 30, 25), brushColour);
    }

    void textOnAClearBrushKeepsTheGroundAroundTheGlyphsAndASolidBrushFillsItsBox_data() {
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QColor>("corner");
        QTest::newRow("clear brush") << true << background;
        QTest::newRow("solid brush") << false << brushColour;
    }
    // The text's box starts at (2, 2), whose pixel shows the ground or the brush. The pixel at (2
    // + width, 2 + height) is the first one diagonally past the box and must stay ground with
    // either brush.
    void textOnAClearBrushKeepsTheGroundAroundTheGlyphsAndASolidBrushFillsItsBox() {
        QFETCH(bool, clear);
        QFETCH(QColor, corner);
        surface_->setFontName("Arial");
        surface_->setFontSize(20);
        surface_->setFontBold(true);
        surface_->setFontColor(tk::clBlack);
        surface_->setBrushStyle(clear ? tk::BrushStyle::Clear : tk::BrushStyle::Solid);
        surface_->textOut(2, 2, "8");
        const QImage image = grabSurface();
        QCOMPARE(pixelAt(image, 2, 2), corner);
        const int width = surface_->textWidth("8");
        const int height = surface_->textHeight("8");
        QCOMPARE(pixelAt(image, 2 + width, 2 + height), background);
        int dark = 0;
        for (int y = 2; y < 2 + height; ++y) {
            for (int x = 2; x < 2 + width; ++x) {
                // Only the black glyph counts as dark: qGray gives 93 for the ground and 127 for
                // the lime brush, both well above 40.
                dark += qGray(image.pixel(x, y)) < 40 ? 1 : 0;
            }
        }
        QVERIFY2(dark > 20, "the glyph is drawn in the font colour");
    }

    // 48 points at 96 dots per inch are 48 * 96 / 72 = 64 pixels. The expected sizes are those of
    // Liberation Sans, so "Arial" has to give the same metrics where the test runs.
    void textSizeInPointsIsTakenAtNinetySixDotsPerInch() {
        surface_->setFontName("Arial");
        surface_->setFontSize(48);
        QFont sixtyFourPixels("Liberation Sans");
        sixtyFourPixels.setPixelSize(64);
        QCOMPARE(surface_->textHeight("10"), QFontMetrics(sixtyFourPixels).height());
        QCOMPARE(surface_->textWidth("10"), QFontMetrics(sixtyFourPixels).horizontalAdvance("10"));
    }

private:
    // One fixed format without alpha, so that images and single pixels compare by colour alone.
    QImage grabSurface() {
        return tk::qt::widgetOf(*surface_)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<tk::Form> form_;
    // Points into form_, which owns the control; init sets it again each time it replaces the
    // form.
    tk::Surface* surface_ = nullptr;
};

int main(int argc, char** argv) {
    return runWidgetTests<SurfaceTest>(argc, argv);
}

#include "surface_test.moc"
