/*
 * Ties the game object to its window: the constructor looks up every control by its layout name
 * and keeps a reference, then connects the events to member functions and runs FormCreate. From
 * then on control enters the game through these handlers, which share etat and the control
 * references. The handlers capture this, so the object must stay at its address for as long as the
 * controls can raise events.
 */
#include "unit1/form1.h"

#include "toolkit/controls.h"

// A reference member has no default and cannot be rebound, so a control added to the class needs
// its lookup here. Members are initialised in the order of their declaration in the class, not of
// this list. Inside the constructor, form, application and racine name the parameters, not the
// members; racine has been moved from by the time the body runs.
TForm1::TForm1(tk::Form& form, tk::Application& application, std::filesystem::path racine)
    : form(form),
      application(application),
      racine(std::move(racine)),
      Form1(form.window()),
      Edit1(form.get<tk::Edit>("Edit1")),
      Panel3(form.get<tk::Panel>("Panel3")),
      Shape1(form.get<tk::Shape>("Shape1")),
      Barre2(form.get<tk::Picture>("Barre2")),
      Label1(form.get<tk::Label>("Label1")),
      barre1(form.get<tk::Picture>("barre1")),
      Image1(form.get<tk::Picture>("Image1")),
      Image2(form.get<tk::Picture>("Image2")),
      Image3(form.get<tk::Picture>("Image3")),
      Image4(form.get<tk::Picture>("Image4")),
      Image5(form.get<tk::Picture>("Image5")),
      Image6(form.get<tk::Picture>("Image6")),
      Image7(form.get<tk::Picture>("Image7")),
      Image8(form.get<tk::Picture>("Image8")),
      Image9(form.get<tk::Picture>("Image9")),
      Image10(form.get<tk::Picture>("Image10")),
      LabelAffichage1(form.get<tk::Label>("LabelAffichage1")),
      Quinte1(form.get<tk::Picture>("Quinte1")),
      Image11(form.get<tk::Picture>("Image11")),
      Label6(form.get<tk::Label>("Label6")),
      commence(form.get<tk::Button>("commence")),
      Panel2(form.get<tk::Panel>("Panel2")),
      Panel1(form.get<tk::Panel>("Panel1")),
      Fini(form.get<tk::Panel>("Fini")),
      Entree(form.get<tk::Panel>("Entree")),
      gauge(form.get<tk::Surface>("gauge")),
      BitBtn5(form.get<tk::Button>("BitBtn5")),
      Label4(form.get<tk::Label>("Label4")),
      BitBtn2(form.get<tk::Button>("BitBtn2")),
      BitBtn3(form.get<tk::Button>("BitBtn3")),
      BitBtn4(form.get<tk::Button>("BitBtn4")),
      Logo1(form.get<tk::Picture>("Logo1")),
      Label3(form.get<tk::Label>("Label3")),
      ComboBox1(form.get<tk::ComboBox>("ComboBox1")),
      BitBtn1(form.get<tk::Button>("BitBtn1")),
      Edit2(form.get<tk::Edit>("Edit2")),
      Button5(form.get<tk::Button>("Button5")),
      ListBox1(form.get<tk::ListBox>("ListBox1")),
      BitBtn6(form.get<tk::Button>("BitBtn6")),
      Shape4(form.get<tk::Shape>("Shape4")),
      Shape5(form.get<tk::Shape>("Shape5")),
      Button3(form.get<tk::Button>("Button3")),
      Button4(form.get<tk::Button>("Button4")),
      Button6(form.get<tk::Button>("Button6")),
      Button7(form.get<tk::Button>("Button7")),
      Button8(form.get<tk::Button>("Button8")),
      Button9(form.get<tk::Button>("Button9")),
      Button10(form.get<tk::Button>("Button10")),
      Timer1(form.get<tk::Timer>("Timer1")),
      Timer2(form.get<tk::Timer>("Timer2")),
      Timer3(form.get<tk::Timer>("Timer3")),
      MenuItem1(form.get<tk::MenuItem>("MenuItem1")),
      MenuItem2(form.get<tk::MenuItem>("MenuItem2")),
      MenuItem4(form.get<tk::MenuItem>("MenuItem4")),
      MenuItem5(form.get<tk::MenuItem>("MenuItem5")),
      MenuItem6(form.get<tk::MenuItem>("MenuItem6")),
      MenuItem7(form.get<tk::MenuItem>("MenuItem7")),
      MenuItem9(form.get<tk::MenuItem>("MenuItem9")),
      MenuItem10(form.get<tk::MenuItem>("MenuItem10")),
      Voix(form.get<tk::Voice>("Voix")) {
    // Bound before FormCreate, so that an event raised while it sets up the controls already finds
    // its handler.
    lierLesEvenements();
    application.dispatch([this] { FormCreate(); });
}

// Each control's events go to the handler named after it.
void TForm1::lierLesEvenements() {
    // Form1 is the window that form.window() returns, not a control looked up by name.
    Form1.onClose = [this] { FormClose(); };
    commence.onClick = [this] { commenceClick(); };
    BitBtn1.onClick = [this] { BitBtn1Click(); };
    BitBtn2.onClick = [this] { BitBtn2Click(); };
    BitBtn3.onClick = [this] { BitBtn3Click(); };
    BitBtn4.onClick = [this] { BitBtn4Click(); };
    // Checks the answer through verifier, as Enter in Edit1 does; Timer2Timer disables this button
    // when the series ends.
    BitBtn5.onClick = [this] { BitBtn5Click(); };
    BitBtn6.onClick = [this] { BitBtn6Click(); };
    Button3.onClick = [this] { Button3Click(); };
    Button4.onClick = [this] { Button4Click(); };
    Button5.onClick = [this] { Button5Click(); };
    Button6.onClick = [this] { Button6Click(); };
    Button7.onClick = [this] { Button7Click(); };
    Button8.onClick = [this] { Button8Click(); };
    Button9.onClick = [this] { Button9Click(); };
    Button10.onClick = [this] { Button10Click(); };
    // When a proposal empties the box, Edit1Change leaves the signal alone, because it ignores an
    // empty text.
    Edit1.onChange = [this] { Edit1Change(); };
    // The key goes by reference because Edit1KeyPress sets a refused character to 0; a copy would
    // lose that change.
    Edit1.onKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
    Edit2.onDblClick = [this] { Edit2DblClick(); };
    ComboBox1.onChange = [this] { ComboBox1Change(); };
    // Takes no sender, unlike the pieces below: it checks the number built on the abacus instead
    // of moving anything.
    Image11.onClick = [this] { Image11Click(); };
    Label1.onClick = [this] { Label1Click(); };
    // Timer1 advances the offset that tirerNombre adds to its draws, Timer2 is the series clock
    // and Timer3 the pause after a right answer.
    Timer1.onTimer = [this] { Timer1Timer(); };
    Timer2.onTimer = [this] { Timer2Timer(); };
    Timer3.onTimer = [this] { Timer3Timer(); };
    MenuItem1.onClick = [this] { MenuItem1Click(); };
    MenuItem2.onClick = [this] { MenuItem2Click(); };
    MenuItem4.onClick = [this] { MenuItem4Click(); };
    MenuItem5.onClick = [this] { MenuItem5Click(); };
    MenuItem6.onClick = [this] { MenuItem6Click(); };
    MenuItem7.onClick = [this] { MenuItem7Click(); };
    MenuItem9.onClick = [this] { MenuItem9Click(); };
    MenuItem10.onClick = [this] { MenuItem10Click(); };

    // Each piece passes itself, since the shared code behind these handlers reads its tag and
    // hint. In kind 1, a piece with tag 3 and hint "0" leads to deplaceBoulesGauches(3), which
    // makes beads 1 to 3 active; in kind 2 the call is 6 - 3 = 3 and beads 5, 4 and 3 move. Clicks
    // do nothing unless etat.manipulable is set.
    Image1.onClick = [this] { Image1Click(Image1); };
    Image2.onClick = [this] { Image2Click(Image2); };
    Image3.onClick = [this] { Image3Click(Image3); };
    Image4.onClick = [this] { Image4Click(Image4); };
    Image5.onClick = [this] { Image5Click(Image5); };
    Image6.onClick = [this] { Image6Click(Image6); };
    Image7.onClick = [this] { Image7Click(Image7); };
    Image8.onClick = [this] { Image8Click(Image8); };
    Image9.onClick = [this] { Image9Click(Image9); };
    Image10.onClick = [this] { Image10Click(Image10); };
    // Tag 11 selects the block's own branch, where hint "0" asks for 5 and hint "5" for 0.
    Quinte1.onClick = [this] { Quinte1Click(Quinte1); };
}
