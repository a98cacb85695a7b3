/*
 * Builds two forms, each on a window created just before it, then gives each form the other's
 * window once both exist.
 */
#include "game.h"

#include "unit1/form1_layout.h"
#include "unit2/form2_layout.h"

Jeu::Jeu(tk::Application& application, const std::filesystem::path& racine)
    : fenetre1(application.createForm(form1Layout())),
      form1(*fenetre1, application, racine),
      fenetre2(application.createForm(form2Layout())),
      form2(*fenetre2, application) {
    form1.Form2 = &fenetre2->window();
    form2.Form1 = &fenetre1->window();
}

void Jeu::montrer() {
    fenetre1->window().show();
}
