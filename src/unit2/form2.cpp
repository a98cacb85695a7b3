#include "unit2/form2.h"

#include "toolkit/controls.h"

TForm2::TForm2(tk::Form& form, tk::Application& application)
    : form(form),
      application(application),
      Form2(form.window()),
      Button1(form.get<tk::Button>("Button1")) {
    Button1.onClick = [this] { Button1Click(); };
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

// Brings the main window back in front of the backdrop, at the screen's top-left corner.
void TForm2::Button1Click() {
    if (Form1 == nullptr) {
        return;
    }
    Form1->setTop(0);
    Form1->setLeft(0);
    if (Form1->minimized()) {
        Form1->restore();
    }
    Form1->show();
    Form1->bringToFront();
}
