#pragma once

#include <filesystem>
#include <memory>

#include "toolkit/controls.h"
#include "unit1/form1.h"
#include "unit2/form2.h"

// The program's two windows, created in start-up order: the main window, whose creation
// handler lists the pupils and sets the abacus, then the hidden backdrop.
struct Jeu {
    // The pupil folder lies below `racine`, the working directory of a real run.
    explicit Jeu(tk::Application& application,
                 const std::filesystem::path& racine = std::filesystem::current_path());

    // Shows the main window with its entry screen.
    void montrer();

    std::unique_ptr<tk::Form> fenetre1;
    TForm1 form1;
    std::unique_ptr<tk::Form> fenetre2;
    TForm2 form2;
};
