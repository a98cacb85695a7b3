#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "unit1/game_state.h"

namespace tk {
class Application;
class Button;
class ComboBox;
class Control;
class Edit;
class Form;
class Label;
class ListBox;
class MenuItem;
class Panel;
class Picture;
class Shape;
class Surface;
class Timer;
class Window;
}  // namespace tk

// The main window: the game state, the controls of its layout by their names, and every
// handler and method of the game. It runs unchanged on the Qt and the recording toolkit.
class TForm1 {
public:
    // Binds the handlers to the controls of `form`, then runs the creation handler. The pupil
    // folder lies below `racine`, the working directory of a real run.
    TForm1(tk::Form& form, tk::Application& application,
           std::filesystem::path racine = std::filesystem::current_path());

    GameState etat;

    // Start-up
    void FormCreate();

    // Pupil folder and player list
    void Toutdebut();

    // Abacus
    void deplaceBoulesGauches(int k);
    void deplaceBoulesDroites(int k);
    void PositionInitialeBoulier();
    int compterPoints();
    void afficherNombreStandard(int n);
    void DeplacerBouleActive(tk::Picture& piece);
    void Image1Click(tk::Picture& sender);
    void Image2Click(tk::Picture& sender);
    void Image3Click(tk::Picture& sender);
    void Image4Click(tk::Picture& sender);
    void Image5Click(tk::Picture& sender);
    void Image6Click(tk::Picture& sender);
    void Image7Click(tk::Picture& sender);
    void Image8Click(tk::Picture& sender);
    void Image9Click(tk::Picture& sender);
    void Image10Click(tk::Picture& sender);
    void Quinte1Click(tk::Picture& sender);

    // Time gauge and score
    void gaugeProgress(int t);
    void lescore(int s);

    // The random generator of every draw; tests seed it to replay a run.
    std::mt19937 generateur;

    tk::Form& form;
    tk::Application& application;
    const std::filesystem::path racine;

    // Controls, by the names of the layout.
    tk::Window& Form1;
    tk::Edit& Edit1;
    tk::Panel& Panel3;
    tk::Shape& Shape1;
    tk::Picture& Barre2;
    tk::Label& Label1;
    tk::Picture& barre1;
    tk::Picture& Image1;
    tk::Picture& Image2;
    tk::Picture& Image3;
    tk::Picture& Image4;
    tk::Picture& Image5;
    tk::Picture& Image6;
    tk::Picture& Image7;
    tk::Picture& Image8;
    tk::Picture& Image9;
    tk::Picture& Image10;
    tk::Label& LabelAffichage1;
    tk::Picture& Quinte1;
    tk::Picture& Image11;
    tk::Label& Label6;
    tk::Button& commence;
    tk::Panel& Panel2;
    tk::Panel& Panel1;
    tk::Panel& Fini;
    tk::Panel& Entree;
    tk::Surface& gauge;
    tk::Button& BitBtn5;
    tk::Label& Label4;
    tk::Button& BitBtn2;
    tk::Button& BitBtn3;
    tk::Button& BitBtn4;
    tk::Picture& Logo1;
    tk::Label& Label3;
    tk::ComboBox& ComboBox1;
    tk::Button& BitBtn1;
    tk::Edit& Edit2;
    tk::Button& Button5;
    tk::ListBox& ListBox1;
    tk::Button& BitBtn6;
    tk::Shape& Shape4;
    tk::Shape& Shape5;
    tk::Button& Button3;
    tk::Button& Button4;
    tk::Button& Button6;
    tk::Button& Button7;
    tk::Button& Button8;
    tk::Button& Button9;
    tk::Button& Button10;
    tk::Timer& Timer1;
    tk::Timer& Timer2;
    tk::Timer& Timer3;

private:
    std::filesystem::path cheminDossier() const;
    tk::Picture& bille(int j);
    void cliquerPiece(tk::Picture& piece);
    void placer(tk::Picture& piece, int left, const char* marqueur);
};
