/*
 * Builds small windows from hand-written control specs, lets the Qt backend draw them and checks
 * colours, sizes, stacking, tooltips, state and focus order. A test describes its controls, hands
 * them to application_.createForm inside a window layout, and then looks at the result from two
 * sides: through the toolkit's own control, found by name with get, and through the Qt widget that
 * widgetOf gives for it. Tests that read colours first show the window where showing matters, then
 * sample single pixels of a grabbed image. The label tests measure against a plain QLabel with the
 * same font, so they hold no fixed text sizes.
 */
#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <memory>

#include "toolkit/controls.h"
#include "toolkit/qt/qt_widgets.h"
#include "widget_support.h"

using namespace widget_support;

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, so the two must be renamed together. The helpers at
// the end sit in an ordinary private section, which keeps them from being run as tests.
class LayoutTest : public WidgetTest {
    Q_OBJECT

public:
    using WidgetTest::WidgetTest;

private slots:
    // The toolkit's colours carry red in the lowest byte: 0x00FFAEF9 has F9 as red, AE as green
    // and FF as blue, while QColor takes red first. The chosen values have unequal red and blue,
    // so a swap of the two cannot pass.
    void coloursWrittenBlueGreenRedShowAsTheirRedGreenBlue_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("window") << int(tk::Kind::Window) << 0x00FFAEF9u << QColor(0xF9, 0xAE, 0xFF);
        QTest::newRow("panel") << int(tk::Kind::Panel) << 0x00FFDDDDu << QColor(0xDD, 0xDD, 0xFF);
        QTest::newRow("shape") << int(tk::Kind::Shape) << 0x0000FFACu << QColor(0xAC, 0xFF, 0x00);
        QTest::newRow("opaque label")
            << int(tk::Kind::Label) << 0x000078FFu << QColor(0xFF, 0x78, 0x00);
    }
    void coloursWrittenBlueGreenRedShowAsTheirRedGreenBlue() {
        QFETCH(int, kind);
        QFETCH(uint, colour);
        QFETCH(QColor, expected);
        auto layout = windowLayout(80, 60, tk::clWhite, {});
        // A window is not an entry among the controls, so its colour goes into the layout itself.
        // The other kinds become a square over pixels 10 to 59, which contains the sampled point
        // (30, 30).
        if (tk::Kind(kind) == tk::Kind::Window) {
            layout.window.colour = colour;
        } else {
            layout.controls.push_back(coloured("Thing", tk::Kind(kind), 10, colour));
        }
        auto form = application_.createForm(layout);
        showWindow(*form);
        QCOMPARE(pixelAt(grabWindow(*form), 30, 30), expected);
    }

    // The flat face comes from a style sheet set late, so each way of first drawing counts.
    void aColouredButtonsFaceIsFlatHoweverItIsFirstDrawn_data() {
        QTest::addColumn<bool>("visibleAtFirst");
        QTest::addColumn<bool>("shownBeforeItsWindow");
        QTest::addColumn<bool>("windowShown");
        // In this row neither show call runs, so the grab is what first draws the button.
        QTest::newRow("visible from the start, window drawn unshown") << true << false << false;
        QTest::newRow("shown before its window") << false << true << true;
        QTest::newRow("shown in a shown window") << false << false << true;
    }
    void aColouredButtonsFaceIsFlatHoweverItIsFirstDrawn() {
        QFETCH(bool, visibleAtFirst);
        QFETCH(bool, shownBeforeItsWindow);
        QFETCH(bool, windowShown);
        auto entry = coloured("commence", tk::Kind::Button, 10, tk::clBlue);
        entry.visible = visibleAtFirst;
        auto form = application_.createForm(windowLayout(80, 80, tk::clWhite, {entry}));
        auto& button = form->get<tk::Button>("commence");
        // This show comes while the window is still unshown; the later one comes after showWindow.
        // The second row takes both paths, the third only the later one.
        if (shownBeforeItsWindow) {
            button.show();
        }
        if (windowShown) {
            showWindow(*form);
            button.show();
        }
        const QImage picture = grabWindow(*form);
        // The button covers pixels 10 to 59 both ways, so 13 and 56 lie three pixels inside its
        // edges. Rounded corners, a frame or a gradient would show up there before they reached
        // the middle.
        for (const QPoint corner : {QPoint(13, 13), QPoint(56, 56), QPoint(13, 56)}) {
            QCOMPARE(pixelAt(picture, corner.x(), corner.y()), QColor(0x00, 0x00, 0xFF));
        }
    }

    void theClientAreaLiesBelowATwentyPixelMenuBarOnlyWhenThereIsAMenu_data() {
        QTest::addColumn<bool>("withMenu");
        QTest::addColumn<int>("menuHeight");
        QTest::newRow("with menu items") << true << 20;
        QTest::newRow("without menu items") << false << 0;
    }
    void theClientAreaLiesBelowATwentyPixelMenuBarOnlyWhenThereIsAMenu() {
        QFETCH(bool, withMenu);
        QFETCH(int, menuHeight);
        // The panel fills the 101 x 61 client area exactly, so its first and last rows mark where
        // that area begins and ends.
        auto panel = control("Panel", tk::Kind::Panel, 0, 0, 101, 61);
        panel.colour = tk::clYellow;
        // Without a bevel the outermost pixels have the panel's plain colour, which the checks on
        // the last column rely on.
        panel.bevel = false;
        std::vector<tk::ControlSpec> controls{panel};
        if (withMenu) {
            auto menu = control("MenuItem1", tk::Kind::MenuItem, 0, 0, 0, 0, "");
            menu.caption = "Fichier";
            controls.push_back(menu);
        }
        auto form = application_.createForm(windowLayout(101, 61, tk::clBlue, controls));
        showWindow(*form);
        QCOMPARE(form->window().width(), 101);
        // The layout's height counts the client area alone and the window's height includes the
        // menu bar: 61 + 20 = 81 with a menu, 61 without.
        QCOMPARE(form->window().height(), 61 + menuHeight);
        const QImage image = grabWindow(*form);
        // With a menu, rows 20 and 80 are the first and last of the client area; without one they
        // are rows 0 and 60. A panel shifted by a single pixel would leave blue at one of them.
        QCOMPARE(pixelAt(image, 100, menuHeight), QColor(Qt::yellow));
        QCOMPARE(pixelAt(image, 100, menuHeight + 60), QColor(Qt::yellow));
    }

    // Creation order decides between two controls of the same sort. Between sorts, panels and
    // edits are the boxes and stay above shapes and labels, so an edit created first still covers
    // a later shape.
    void aLaterControlLiesAboveAnEarlierOneAndBoxesLieAboveWhatIsDrawn_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QColor>("onTop");
        const QColor firstColour(Qt::red);
        const QColor secondColour(Qt::blue);
        const int shape = int(tk::Kind::Shape);
        const int panel = int(tk::Kind::Panel);
        const int edit = int(tk::Kind::Edit);
        const int label = int(tk::Kind::Label);
        QTest::newRow("shape, then shape") << shape << shape << secondColour;
        QTest::newRow("panel, then panel") << panel << panel << secondColour;
        QTest::newRow("edit, then shape") << edit << shape << firstColour;
        QTest::newRow("panel, then opaque label") << panel << label << firstColour;
        QTest::newRow("shape, then panel") << shape << panel << secondColour;
    }
    void aLaterControlLiesAboveAnEarlierOneAndBoxesLieAboveWhatIsDrawn() {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QColor, onTop);
        // The squares cover 10 to 59 and 30 to 79, so they overlap from 30 to 59 and the point
        // (45, 45) belongs to both. Whichever colour shows there is the upper control's.
        auto lower = coloured("First", tk::Kind(first), 10, tk::clRed);
        auto upper = coloured("Second", tk::Kind(second), 30, tk::clBlue);
        auto form = application_.createForm(windowLayout(120, 80, tk::clWhite, {lower, upper}));
        showWindow(*form);
        QCOMPARE(pixelAt(grabWindow(*form), 45, 45), onTop);
    }

    void onlyControlsWithHintsOnShowTheirHintAsATooltip_data() {
        QTest::addColumn<bool>("showHint");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("hints on") << true << "1";
        QTest::newRow("hints off") << false << "";
    }
    void onlyControlsWithHintsOnShowTheirHintAsATooltip() {
        QFETCH(bool, showHint);
        QFETCH(QString, tooltip);
        auto bead = control("Image1", tk::Kind::Picture, 0, 0, 50, 50);
        bead.showHint = showHint;
        auto form = application_.createForm(windowLayout(60, 60, tk::clWhite, {bead}));
        auto& picture = form->get<tk::Picture>("Image1");
        // The hint is set after the form exists, so showHint has to govern later changes too. The
        // control gives the text back in both rows; only the widget's tooltip depends on the
        // setting.
        picture.setHint("1");
        QCOMPARE(picture.hint(), std::string("1"));
        QCOMPARE(tk::qt::widgetOf(picture)->toolTip(), tooltip);
    }

    void anAutoSizedLabelTakesTheSizeOfEachNewCaption() {
        auto rules = control("Label3", tk::Kind::Label, 11, 546, 249, 19);
        rules.autoSize = true;
        rules.caption = "Nombre de niveaux";
        rules.font = tk::FontSpec{"UnBatang", 16, false, tk::clBlack};
        // The copy shares caption, font and starting size with the first label, so only autoSize
        // can account for a different outcome.
        auto fixed = rules;
        fixed.name = "Fixed";
        fixed.autoSize = false;
        auto form = application_.createForm(windowLayout(600, 600, tk::clWhite, {rules, fixed}));
        auto& label = form->get<tk::Label>("Label3");
        // Both sizes have to be read before the new caption is set, since label refers to the live
        // control.
        const int oneLineHeight = label.height();
        const int shortWidth = label.width();
        // The carriage return is the line break here. The second line is the longer one, so the
        // width must come from the widest line and not from the first.
        const std::string caption =
            "Nombre de niveaux disponibles : 32 \rPassage au niveau suivant : 10 points minimum.";
        label.setCaption(caption);
        form->get<tk::Label>("Fixed").setCaption(caption);

        QCOMPARE(label.caption(), caption);
        QVERIFY2(label.height() >= 2 * oneLineHeight - 2, "two lines are about twice as high");
        QVERIFY2(label.width() > 2 * shortWidth, "the longer line sets the width");
        // The size the control reports and the size its widget has must agree after the resize.
        QCOMPARE(label.width(), tk::qt::widgetOf(label)->width());
        // The fixed label keeps the 249 x 19 of its spec although the new caption needs more room.
        QCOMPARE(form->get<tk::Label>("Fixed").width(), 249);
        QCOMPARE(form->get<tk::Label>("Fixed").height(), 19);
    }

    // A hidden label may put off fitting its caption, but the size must be right once somebody
    // shows it or asks for it. The rows try these two occasions separately.
    void aHiddenAutoSizedLabelTakesItsCaptionsSizeWhenShownOrMeasured_data() {
        QTest::addColumn<bool>("measured");
        QTest::newRow("shown") << false;
        QTest::newRow("measured while hidden") << true;
    }
    void aHiddenAutoSizedLabelTakesItsCaptionsSizeWhenShownOrMeasured() {
        QFETCH(bool, measured);
        auto rules = control("Label4", tk::Kind::Label, 10, 10, 146, 37);
        rules.autoSize = true;
        rules.visible = false;
        rules.caption = "Tu passes";
        rules.font = tk::FontSpec{"UnBatang", 32, false, tk::clRed};
        auto form = application_.createForm(windowLayout(600, 300, tk::clWhite, {rules}));
        showWindow(*form);
        auto& label = form->get<tk::Label>("Label4");
        label.setCaption("Pas assez de points.\rTu restes au niveau 3.");

        // QLabel breaks lines at a line feed, so the reference spells the same caption with \n in
        // place of \r. Taking the font from the widget itself keeps the comparison independent of
        // which fonts are installed.
        QLabel reference(QStringLiteral("Pas assez de points.\nTu restes au niveau 3."));
        reference.setFont(tk::qt::widgetOf(label)->font());
        reference.adjustSize();
        // Only the measuring row reads the control's size before the last check. The other row
        // goes straight to show, so a size brought up to date merely by being read cannot hide a
        // failure there.
        if (measured) {
            QCOMPARE(label.width(), reference.width());
            QCOMPARE(label.height(), reference.height());
        } else {
            label.show();
        }
        QCOMPARE(tk::qt::widgetOf(label)->size(), reference.size());
    }

    // The captions vary what text layout is sensitive to: blank lines, trailing spaces, bold,
    // accents, very large type and text cut off by a fixed size.
    void aLabelLooksAndMeasuresAsQtsOwnLabelWould_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("autoSize");
        QTest::addColumn<QString>("caption");
        QTest::newRow("the rules on the entry screen")
            << "UnBatang" << 16 << false << true
            << "Nombre de niveaux disponibles : 32 \rPassage au niveau suivant : 10 points "
               "minimum.";
        QTest::newRow("a passed series")
            << "UnBatang" << 32 << false << true << "Bravo !\rTu passes au niveau 8.";
        QTest::newRow("a blank line and trailing spaces, bold")
            << "UnBatang" << 29 << true << true << "Pas assez\r\rde points.  ";
        QTest::newRow("two lines cut by a fixed size")
            << "UnBatang" << 21 << false << false << "Une ligne\rpuis une autre";
        QTest::newRow("one line, serif") << "Times New Roman" << 19 << false << true << "Tu es ...";
        QTest::newRow("a large bold digit") << "Arial" << 96 << true << true << "7";
        QTest::newRow("accents, sans") << "Ubuntu" << 21 << false << true
                                       << "Zo\u00e9-\u00c9l\u00e9onore\r\u00d1\u00fa\u00f1ez";
    }
    void aLabelLooksAndMeasuresAsQtsOwnLabelWould() {
        QFETCH(QString, face);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, autoSize);
        QFETCH(QString, caption);
        auto rules = control("Label3", tk::Kind::Label, 0, 0, 150, 19);
        rules.autoSize = autoSize;
        rules.caption = caption.toStdString();
        rules.font = tk::FontSpec{face.toStdString(), pixels, bold, tk::clBlack};
        auto form = application_.createForm(windowLayout(900, 400, tk::clWhite, {rules}));
        auto& control = form->get<tk::Label>("Label3");
        QWidget* label = tk::qt::widgetOf(control);

        // The replacement works on a copy, as replace changes the string it is called on.
        QLabel reference(QString(caption).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        // QLabel guesses the format by default and could take a caption for rich text; plain text
        // rules that out.
        reference.setTextFormat(Qt::PlainText);
        // QLabel centres its text vertically by default. That would show in the fixed-size row,
        // where two lines of 21-pixel type do not fit a height of 19 and the alignment decides
        // which part is cut.
        reference.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        reference.setFont(label->font());
        // The text colour comes from the palette, so without this copy the images could differ
        // while the layout agrees.
        reference.setPalette(label->palette());
        if (autoSize) {
            reference.adjustSize();
        } else {
            reference.resize(150, 19);
        }
        QCOMPARE(QSize(control.width(), control.height()), reference.size());
        QCOMPARE(label->size(), reference.size());
        // Equal sizes say nothing of where the glyphs lie, so the drawings themselves are compared
        // pixel by pixel.
        QCOMPARE(textOn(*label), textOn(reference));
        // A screen reader reads it as it reads Qt's own label.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
        QAccessibleInterface* expected = QAccessible::queryAccessibleInterface(&reference);
        // Both interfaces are needed below; a null one ends the test here before it is used.
        QVERIFY(read && expected);
        QCOMPARE(read->role(), expected->role());
        QCOMPARE(read->text(QAccessible::Name), expected->text(QAccessible::Name));
    }

    void shownAndEnabledReadTheControlsOwnStateBeforeItsWindowIsShown_data() {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("shown, enabled") << true << true;
        QTest::newRow("hidden, disabled") << false << false;
    }
    void shownAndEnabledReadTheControlsOwnStateBeforeItsWindowIsShown() {
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        auto panel = control("Entree", tk::Kind::Panel, 0, 0, 80, 80);
        auto button = control("BitBtn1", tk::Kind::Button, 10, 10, 50, 30, "Entree");
        button.visible = visible;
        button.enabled = enabled;
        auto form = application_.createForm(windowLayout(100, 100, tk::clWhite, {panel, button}));
        auto& jouer = form->get<tk::Button>("BitBtn1");
        QCOMPARE(jouer.visible(), visible);
        QCOMPARE(jouer.enabled(), enabled);
        // In Qt a child of a disabled or hidden parent counts as disabled or not visible itself.
        // The control must still report its own setting, so the values from the spec are expected
        // unchanged.
        form->get<tk::Panel>("Entree").setEnabled(false);
        form->get<tk::Panel>("Entree").hide();
        QCOMPARE(jouer.visible(), visible);
        QCOMPARE(jouer.enabled(), enabled);
        // The button's own setting can still be changed while its parent is hidden, and reads back
        // at once.
        jouer.setVisible(!visible);
        QCOMPARE(jouer.visible(), !visible);
    }

    void aCentredWindowIsCentredOnTheScreenWhenFirstShown() {
        auto layout = windowLayout(400, 300, tk::clWhite, {});
        layout.centred = true;
        auto form = application_.createForm(layout);
        showWindow(*form);
        // On a screen 1024 wide this gives (1024 - 400) / 2 = 312. There is no menu, so 300 is the
        // full window height.
        QCOMPARE(form->window().left(), (application_.screenWidth() - 400) / 2);
        QCOMPARE(form->window().top(), (application_.screenHeight() - 300) / 2);
        // Centring belongs to the first showing only. After a move to 0 and a second showing the
        // window must stay at 0 and not jump back to the middle.
        form->window().setLeft(0);
        form->window().hide();
        showWindow(*form);
        QCOMPARE(form->window().left(), 0);
    }

    // Tab orders count within their own parent. The panel (1) comes before Edit1 (2), and inside
    // it Edit2 (0) comes before Edit3 (1), giving Edit2, Edit3, Edit1 and round again. The
    // controls are created in a different order, so creation order alone would fail.
    void theTabKeyFollowsTheTabOrderIntoPanels() {
        auto first = control("Edit1", tk::Kind::Edit, 0, 0, 40, 20);
        first.tabOrder = 2;
        auto panel = control("Panel", tk::Kind::Panel, 0, 30, 100, 50);
        panel.tabOrder = 1;
        auto inPanelLast = control("Edit3", tk::Kind::Edit, 0, 0, 40, 20, "Panel");
        inPanelLast.tabOrder = 1;
        auto inPanelFirst = control("Edit2", tk::Kind::Edit, 50, 0, 40, 20, "Panel");
        inPanelFirst.tabOrder = 0;
        auto form = application_.createForm(
            windowLayout(120, 100, tk::clWhite, {first, panel, inPanelLast, inPanelFirst}));
        QWidget* edit1 = tk::qt::widgetOf(form->get<tk::Edit>("Edit1"));
        QWidget* edit2 = tk::qt::widgetOf(form->get<tk::Edit>("Edit2"));
        QWidget* edit3 = tk::qt::widgetOf(form->get<tk::Edit>("Edit3"));
        QCOMPARE(nextTabStop(edit1), edit2);
        QCOMPARE(nextTabStop(edit2), edit3);
        QCOMPARE(nextTabStop(edit3), edit1);
    }

private:
    // The focus chain is a ring that also holds widgets Tab does not stop at, such as containers,
    // and these are skipped. The step comes before the test so that the starting widget is not its
    // own answer at once. At least one widget in the ring must accept Tab, or the loop would not
    // end.
    static QWidget* nextTabStop(QWidget* widget) {
        do {
            widget = widget->nextInFocusChain();
        } while (!(widget->focusPolicy() & Qt::TabFocus));
        return widget;
    }

    // The widget's own drawing, without the background its window would give it.
    static QImage textOn(QWidget& widget) {
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined content and the render below leaves the background out, so
        // the fill makes two drawings comparable.
        image.fill(Qt::white);
        // The empty region stands for the whole widget. Passing DrawChildren alone drops the
        // default flag that would paint the window background.
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // Gives a 50 x 50 square at (place, place), covering place to place + 49. Both colour fields
    // are set so that callers can pass any of their kinds without caring which field fills it;
    // transparency and bevel are off so that the colour reaches the sampled pixels.
    static tk::ControlSpec coloured(const std::string& name, tk::Kind kind, int place,
                                    tk::TColor colour) {
        auto entry = control(name, kind, place, place, 50, 50);
        entry.colour = colour;
        entry.brushColour = colour;
        entry.transparent = false;
        entry.bevel = false;
        return entry;
    }
};

int main(int argc, char** argv) {
    return runWidgetTests<LayoutTest>(argc, argv);
}

#include "layout_test.moc"
