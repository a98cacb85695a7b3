#pragma once

namespace tk {
class Application;
class Button;
class Form;
class Window;
}  // namespace tk

// The full-screen backdrop: a plain coloured window as large as the screen, kept hidden
// until the menu asks for it.
class TForm2 {
public:
    // Binds the handlers to the controls of `form`, then runs the creation handler.
    TForm2(tk::Form& form, tk::Application& application);

    void FormCreate();
    void Button1Click();

    tk::Form& form;
    tk::Application& application;
    tk::Window& Form2;
    tk::Button& Button1;

    // The main window, handed over by the start-up code once both windows exist.
    tk::Window* Form1 = nullptr;
};
