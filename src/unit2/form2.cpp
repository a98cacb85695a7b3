#include "unit2/form2.h"

#include "toolkit/controls.h"

TForm2::TForm2(tk::Form& form, tk::Application& application)
    : form(form),
      application(application),
      Form2(form.window()),
      Button1(form.get<tk::Button>("Button1")) {
    application.dispatch([this] { FormCreate(); });
}

// The screen is measured once: the backdrop keeps that size for the whole run.
void TForm2::FormCreate() {
    const int largeur = application.screenWidth();
    const int hauteur = application.screenHeight();
    Form2.setWidth(largeur);
    Form2.setHeight(hauteur);
    Form2.setTop(0);
    Form2.setLeft(0);
    Button1.setLeft(largeur / 2 - 37);
    Button1.setTop(hauteur / 2 - 13);
    Button1.setEnabled(true);
}
