/*
 * Checks how a form is built from a layout and how the recording toolkit keeps account of it. The
 * construction tests compare the controls with the layout and expect spoilt layouts to be refused;
 * others change a shown form and read back its log, sizes or drawings. Two records are compared:
 * the application's log takes the program's calls in order, and a surface also keeps its drawings
 * with the state they were made in. The last tests cover window size, centring and which window
 * lies in front.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "small_layout.h"
#include "toolkit/recording/recording.h"

using Lines = std::vector<std::string>;
namespace rec = tk::recording;

namespace {

using toolkit_test::ShownForm;

// Controls are fetched as rec types where the test needs what the recording exposes, such as the
// properties, the parent or the default button.
TEST(CreateForm, BuildsEachControlOfItsKindWithTheLayoutsPropertiesAndFindsItByName) {
    rec::RecordingApplication app;
    auto form = app.createForm(toolkit_test::smallLayout());

    EXPECT_EQ(form->find("Form1"), &form->window());
    EXPECT_EQ(form->window().visible(), false) << "a window waits for show()";
    EXPECT_EQ(form->window().caption(), "PERLIMPIN");
    // An unknown name gives a null pointer from find(), while get() with the wrong type throws.
    EXPECT_EQ(form->find("Image12"), nullptr);
    EXPECT_THROW(form->get<tk::Edit>("Label1"), std::logic_error);

    auto& edit = form->get<rec::Edit>("Edit1");
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.color(), tk::TColor{0xFF9CFF});
    EXPECT_EQ((std::vector{edit.left(), edit.top(), edit.width(), edit.height()}),
              (std::vector{30, 344, 80, 80}));
    auto& image = form->get<rec::Picture>("Image1");
    EXPECT_EQ(image.tag(), 1);
    EXPECT_EQ(image.hint(), "1");
    EXPECT_EQ(image.properties().showHint, true);
    EXPECT_EQ(form->get<rec::Label>("Label1").properties().font->face, "Times New Roman");
    EXPECT_EQ(form->get<rec::Button>("BitBtn5").enabled(), false);
    EXPECT_EQ(form->get<rec::Panel>("Fini").visible(), false);
    EXPECT_EQ(form->get<rec::Panel>("Panel1").caption(), "Panel1");
    EXPECT_EQ(form->get<rec::Shape>("Shape1").brushColor(), tk::clWhite);
    EXPECT_EQ(form->get<rec::ComboBox>("ComboBox1").text(), "Qui joue ?");
    EXPECT_EQ(form->get<rec::ListBox>("ListBox1").count(), 0);
    EXPECT_EQ(form->get<rec::Surface>("gauge").canvas().brushColour, tk::TColor{0xAA10AA});
    EXPECT_EQ(form->get<rec::Timer>("Timer1").interval(), 456);
    EXPECT_EQ(form->get<rec::Timer>("Timer1").enabled(), true);
    EXPECT_EQ(form->get<rec::Timer>("Timer3").enabled(), false);
    EXPECT_EQ(form->get<rec::MenuItem>("MenuItem9").caption(), "Fond plein écran");
    // parent() and find() return different pointer types, so the cast brings the found panel to
    // Node before the two addresses are compared.
    EXPECT_EQ(form->get<rec::Button>("BitBtn2").parent(),
              dynamic_cast<rec::Node*>(form->find("Fini")));
    EXPECT_EQ(form->get<rec::Window>("Form1").defaultButton(), form->find("commence"));
    EXPECT_EQ(app.log(), Lines{}) << "creating is no change of the program's";
}

// spoil breaks one thing in a copy of the small layout, which builds when left alone, so the
// exception can be put down to that change.
struct BadLayout {
    std::string name;
    std::function<void(tk::FormLayout&)> spoil;

    friend void PrintTo(const BadLayout& row, std::ostream* out) { *out << row.name; }
};

class CreateFormRefuses : public testing::TestWithParam<BadLayout> {};

TEST_P(CreateFormRefuses, ALayoutThatCannotBeBuilt) {
    rec::RecordingApplication app;
    auto layout = toolkit_test::smallLayout();
    GetParam().spoil(layout);
    EXPECT_THROW(app.createForm(layout), std::logic_error);
}

// Copying the first control repeats its name. The parents tried are a name that is not found and a
// button, which cannot hold controls; the last row turns a control into a second window.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CreateFormRefuses,
    testing::Values(BadLayout{"TwoControlsOfOneName",
                              [](tk::FormLayout& l) { l.controls.push_back(l.controls.front()); }},
                    BadLayout{"AnUnknownParent",
                              [](tk::FormLayout& l) { l.controls.front().parent = "Panel9"; }},
                    BadLayout{"AParentThatHoldsNoControls",
                              [](tk::FormLayout& l) { l.controls.front().parent = "Button5"; }},
                    BadLayout{
                        "AWindowAmongTheControls",
                        [](tk::FormLayout& l) { l.controls.front().kind = tk::Kind::Window; }}),
    [](const auto& info) { return info.param.name; });

// Compares the whole log at the end, so a missing, extra or misplaced entry fails the test. A new
// kind of logged call needs its line in both lists, at the same position.
TEST_F(ShownForm, EveryChangeIsLoggedInOnePascalFormEvenWhenTheValueStaysTheSame) {
    get<tk::Timer>("Timer2").setEnabled(false);
    get<tk::Timer>("Timer2").setInterval(500);
    get<tk::Picture>("Image1").setLeft(395);
    get<tk::Picture>("Image1").setHint("0");
    get<tk::Shape>("Shape1").setBrushColor(tk::clLime);
    // Colours are logged as a dollar sign and eight hexadecimal digits: 0x0078FF becomes
    // $000078FF.
    get<tk::Edit>("Edit1").setColor(0x0078FF);
    // Shows both escapes of logged text: the apostrophe is doubled, and the carriage return stands
    // outside the quotes as #13, giving 'l''eau'#13'fraîche'.
    get<tk::Label>("Label1").setCaption("l'eau\rfraîche");
    // hide() on a panel is logged as a change of Visible, but on the window further down as
    // Form1.Hide.
    get<tk::Panel>("Entree").hide();
    get<tk::Button>("BitBtn5").setEnabled(true);
    get<tk::Button>("BitBtn5").setCaption("Vérifier");
    get<tk::ComboBox>("ComboBox1").clear();
    get<tk::ComboBox>("ComboBox1").addItem("Zoé");
    get<tk::ComboBox>("ComboBox1").sort();
    get<tk::ListBox>("ListBox1").clear();
    get<tk::ListBox>("ListBox1").addLine("Ton niveau :");
    auto& window = form->window();
    window.setCaption("Bonjour Zoé");
    window.setLeft(0);
    window.setTop(0);
    window.setWidth(1024);
    window.setHeight(768);
    window.bringToFront();
    window.restore();
    window.hide();
    window.show();
    app.setIcon("logo");
    app.showMessage("Tu n'as rien écrit");
    app.terminate();

    EXPECT_EQ(app.log(), (Lines{"Timer2.Enabled := false",
                                "Timer2.Interval := 500",
                                "Image1.Left := 395",
                                "Image1.Hint := '0'",
                                "Shape1.Brush.Color := $0000FF00",
                                "Edit1.Color := $000078FF",
                                "Label1.Caption := 'l''eau'#13'fraîche'",
                                "Entree.Visible := false",
                                "BitBtn5.Enabled := true",
                                "BitBtn5.Caption := 'Vérifier'",
                                "ComboBox1.Clear",
                                "ComboBox1.Items.Add('Zoé')",
                                "ComboBox1.Sort",
                                "ListBox1.Clear",
                                "ListBox1.Items.Add('Ton niveau :')",
                                "Form1.Caption := 'Bonjour Zoé'",
                                "Form1.Left := 0",
                                "Form1.Top := 0",
                                "Form1.Width := 1024",
                                "Form1.Height := 768",
                                "Form1.BringToFront",
                                "Form1.Restore",
                                "Form1.Hide",
                                "Form1.Show",
                                "Application.Icon := 'logo'",
                                "ShowMessage('Tu n''as rien écrit')",
                                "Application.Terminate"}));
    EXPECT_EQ(get<tk::ListBox>("ListBox1").line(0), "Ton niveau :");
    EXPECT_EQ(app.icon(), "logo");
}

struct Caption {
    std::string name;
    std::string label;
    std::string caption;
    int width;
    int height;

    friend void PrintTo(const Caption& row, std::ostream* out) { *out << row.name; }
};

class AutoSize : public ShownForm, public testing::WithParamInterface<Caption> {};

// Width counts characters, not bytes: the widest line of the two-line caption is 'cdé' with 3
// characters, so the label becomes 42 by 56. Label5 has no font of its own and takes the window's,
// 10 characters of 9 pixels giving 90. Label6 is not auto-sized and stays at 63 by 22 although its
// caption has two lines.
TEST_P(AutoSize, ALabelTakesTheMeasuredSizeOfItsCaptionOnlyWhenAutoSized) {
    auto& label = get<tk::Label>(GetParam().label);
    label.setCaption(GetParam().caption);
    EXPECT_EQ(label.width(), GetParam().width);
    EXPECT_EQ(label.height(), GetParam().height);
}

// At 24 px a character is 14 px wide and a line 28 px high; at the default 16 px, 9 and 18.
INSTANTIATE_TEST_SUITE_P(Captions, AutoSize,
                         testing::Values(Caption{"OneLine", "Label1", "Consigne", 8 * 14, 28},
                                         Caption{"TwoLinesAsWideAsTheWidest", "Label1", "ab\rcdé",
                                                 3 * 14, 2 * 28},
                                         Caption{"EmptyTakesOneLine", "Label1", "", 0, 28},
                                         Caption{"TheWindowsFontWhereTheLabelHasNone", "Label5",
                                                 "Activité :", 10 * 9, 18},
                                         Caption{"ALabelNotAutoSizedKeepsItsSize", "Label6",
                                                 "Tu es Zoé\rbravo", 63, 22}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShownForm, AnAutoSizedLabelKeepsTheLayoutSizeUntilItsCaptionIsSet) {
    // The width given in the layout is kept as it is; setting 'Consigne', 8 characters of 14
    // pixels, would make it 112.
    EXPECT_EQ(get<tk::Label>("Label1").width(), 114);
    EXPECT_EQ(get<tk::Label>("Label1").height(), 28);
}

TEST_F(ShownForm, ASurfaceRecordsEachDrawingWithTheStateItWasDrawnIn) {
    auto& gauge = get<rec::Surface>("gauge");
    // Brush, pen and font are state that later drawings use, so each setter must come before the
    // drawing it is meant for.
    gauge.setBrushStyle(tk::BrushStyle::Solid);
    gauge.setBrushColor(0xAA10AA);
    gauge.setPenColor(0x008000);
    gauge.setPenWidth(3);
    gauge.rectangle(0, 0, 120, 418);
    gauge.setBrushColor(tk::clLime);
    gauge.setPenColor(tk::clRed);
    gauge.setPenWidth(1);
    gauge.rectangle(2, 211, 118, 416);
    gauge.setFontName("Arial");
    gauge.setFontSize(48);
    gauge.setFontBold(true);
    // Measured after the font is set, since the result depends on its size; measuring adds nothing
    // to the log.
    const int width = gauge.textWidth("0");
    const int height = gauge.textHeight("0");
    gauge.setBrushStyle(tk::BrushStyle::Clear);
    gauge.setFontColor(tk::clBlack);
    // Centres the digit in the area of 120 by 418: (120 - 36) / 2 is 42 and (418 - 74) / 2 is 172.
    gauge.textOut((120 - width) / 2, (418 - height) / 2, "0");

    // 48 points are 64 pixels: a digit 36 pixels wide, a line 74 pixels high.
    EXPECT_EQ(width, 36);
    EXPECT_EQ(height, 74);
    EXPECT_EQ(gauge.textWidth("10"), 72);
    // Each entry keeps the state of its moment: the first rectangle still shows $00AA10AA and pen
    // width 3, although both were changed before the second. The text entry lists the font and the
    // clear brush, and no pen.
    EXPECT_EQ(gauge.operations(),
              (Lines{"Rectangle(0, 0, 120, 418) brush $00AA10AA pen $00008000/3",
                     "Rectangle(2, 211, 118, 416) brush $0000FF00 pen $000000FF/1",
                     "TextOut(42, 172, '0') font 'Arial' 48pt bold $00000000 brush clear"}));
    EXPECT_EQ(
        app.log(),
        (Lines{"gauge.Canvas.Brush.Style := bsSolid", "gauge.Canvas.Brush.Color := $00AA10AA",
               "gauge.Canvas.Pen.Color := $00008000", "gauge.Canvas.Pen.Width := 3",
               "gauge.Canvas.Rectangle(0, 0, 120, 418)", "gauge.Canvas.Brush.Color := $0000FF00",
               "gauge.Canvas.Pen.Color := $000000FF", "gauge.Canvas.Pen.Width := 1",
               "gauge.Canvas.Rectangle(2, 211, 118, 416)", "gauge.Canvas.Font.Name := 'Arial'",
               "gauge.Canvas.Font.Size := 48", "gauge.Canvas.Font.Style := [fsBold]",
               "gauge.Canvas.Brush.Style := bsClear", "gauge.Canvas.Font.Color := $00000000",
               "gauge.Canvas.TextOut(42, 172, '0')"}));
}

TEST(Windows, AWindowIsAsHighAsItsClientAreaAndItsMenuBarIfItHasOne) {
    rec::RecordingApplication app;
    auto layout = toolkit_test::smallLayout();
    auto withMenu = app.createForm(layout);
    // withMenu is already built, so taking the menu items out of the layout affects the second
    // form alone.
    std::erase_if(layout.controls, [](const auto& c) { return c.kind == tk::Kind::MenuItem; });
    layout.window.name = "Form2";
    auto withoutMenu = app.createForm(layout);

    // The layout's 400 by 300 is the client area; the menu bar adds 20 pixels to the height.
    EXPECT_EQ((std::vector{withMenu->window().width(), withMenu->window().height()}),
              (std::vector{400, 320}));
    EXPECT_EQ((std::vector{withoutMenu->window().width(), withoutMenu->window().height()}),
              (std::vector{400, 300}));
}

TEST(Windows, ACentredWindowIsCentredOnTheScreenWhenFirstShownAndTheLastShownLiesInFront) {
    rec::RecordingApplication app;
    // Centring happens at the first show(), so the screen size has to be set by then.
    app.setScreenSize(1920, 1080);
    auto form = app.createForm(toolkit_test::smallLayout());
    auto backdropLayout = toolkit_test::smallLayout();
    backdropLayout.window.name = "Form2";
    backdropLayout.centred = false;
    backdropLayout.controls.clear();
    auto backdrop = app.createForm(backdropLayout);
    auto& main = form->window();
    // Windows created but not yet shown do not count, so there is no front window.
    EXPECT_EQ(app.frontWindow(), nullptr);

    main.show();
    // 400 x 300 below a menu bar of 20 pixels: a window of 400 x 320.
    EXPECT_EQ(main.left(), 760);
    // (1080 - 320) / 2: the menu bar counts in the height that is centred. Across, (1920 - 400) /
    // 2 gives 760.
    EXPECT_EQ(main.top(), 380);
    backdrop->window().show();
    EXPECT_EQ(app.frontWindow(), &backdrop->window());
    main.bringToFront();
    EXPECT_EQ(app.frontWindow(), &main);
    // Moves the window off the centre, so that a second centring would show as 760 instead of 0.
    main.setLeft(0);
    main.hide();
    EXPECT_EQ(app.frontWindow(), &backdrop->window());
    main.show();
    EXPECT_EQ(main.left(), 0) << "centred only when first shown";

    form->get<rec::Window>("Form1").setMinimized(true);
    EXPECT_EQ(main.minimized(), true);
    main.restore();
    EXPECT_EQ(main.minimized(), false);
}

}  // namespace
