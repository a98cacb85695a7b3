#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "progression/deplacements.h"
#include "unit1/game_state.h"
#include "unit1/pupils/pending_series.h"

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
class Voice;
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

    // Start-up and screen flow
    void FormCreate();
    void FormClose();
    void jouer();
    void commenceClick();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();

    // Menu commands
    void MenuItem1Click();
    void MenuItem2Click();
    void MenuItem4Click();
    void MenuItem5Click();
    void MenuItem6Click();
    void MenuItem7Click();
    void MenuItem9Click();
    void MenuItem10Click();

    // Pupil folder, progress files, registering and choosing, series result
    void Toutdebut();
    bool inscrit(const std::string& nom, const std::string& niveauTexte,
                 const std::string& dossier);
    void chargeinfos();
    // Keeps `serie` for its pupil's file, unless it is not to be written (no pupil chosen, or
    // its line written already), then writes every series kept. The message for the error box
    // when something could not be written; the series not written stay kept.
    std::optional<std::string> enregistrer(const SerieEnAttente& serie);
    void sauveResultat();
    void Button5Click();
    void Edit2DblClick();
    void ComboBox1Change();
    void BitBtn1Click();

    // Levels, proposals, answers and the series clock
    void leniveau();
    void reinitialiser();
    void tirerNombre(int plusPetit, int borneHaute);
    void proposer();
    void aLire(int borneBasse, int borneHaute);
    void aLire2(int borneHaute);
    void aRepresenter(int borneBasse, int borneHaute);
    void Timer1Timer();
    void Timer3Timer();
    void Edit1Change();
    void Edit1KeyPress(char32_t& key);
    void verifier();
    void BitBtn5Click();
    void Timer2Timer();
    void Image11Click();

    // Learning mode
    void BitBtn6Click();
    void Button10Click();
    void Button3Click();
    void Button4Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();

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

    // The voice: a text of the rules, shown to the pupil, is said too
    void dire(const std::string& texte);
    void montrerMessage(const std::string& texte);
    void direDecision();
    void Label1Click();

    // The random generator of every draw, seeded from the toolkit's tick count at creation.
    std::mt19937 generateur;

    // The lines of the current pupil's file as last loaded, and the name of the file they
    // came from ("" when none): a rewrite never copies them into another pupil's file.
    std::vector<std::string> lignesChargees;
    std::string fichierCharge;

    // Series played but not yet written to their pupils' files, oldest first; and, for a pupil
    // of theirs who is no longer the one loaded, the lines last loaded from that pupil's file.
    std::vector<SerieEnAttente> seriesEnAttente;
    std::map<std::string, std::vector<std::string>> lignesConnues;
    // Every line this game wrote, file by file, in order, with the level it last wrote there:
    // a computer stalled in its write may replace them later, and they are written back. With
    // them, how many entries the teachers' view's note held at that write and the file's path
    // then, in the note's words, and its path now: a level the teacher set since is kept.
    struct SeriesAcquises {
        std::vector<std::string> lignes;
        std::int32_t niveau = 0;
        std::size_t noteVue = std::numeric_limits<std::size_t>::max();
        std::string dansLaNote;
        std::string ici;
    };
    std::map<std::filesystem::path, SeriesAcquises> seriesAcquises;
    // Pupil by pupil, how many entries the teachers' view's note held when this game loaded
    // the pupil or last wrote his file: only those after count for it. And where the note led
    // his file, in the note's words ("Archives/Léo"), once the teacher moved it.
    std::map<std::string, std::size_t> noteVue;
    std::map<std::string, std::string> fichiersSuivis;

    // The backdrop window, handed over by the start-up code once both windows exist.
    tk::Window* Form2 = nullptr;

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
    tk::MenuItem& MenuItem1;
    tk::MenuItem& MenuItem2;
    tk::MenuItem& MenuItem4;
    tk::MenuItem& MenuItem5;
    tk::MenuItem& MenuItem6;
    tk::MenuItem& MenuItem7;
    tk::MenuItem& MenuItem9;
    tk::MenuItem& MenuItem10;
    tk::Voice& Voix;

private:
    void lierLesEvenements();
    std::filesystem::path cheminDossier() const;
    std::filesystem::path cheminDossier(const std::string& dossier) const;
    bool fichierEleveExiste(const std::string& nom) const;
    void charger(const std::string& nom,
                 std::optional<std::vector<std::string>> ecrites = std::nullopt);
    // When a series is recorded: in play, or on the way out of the program, where a series not
    // written is lost.
    enum class Moment { EnJeu, AvantDeQuitter };
    // The series in progress decided and kept, then every series kept written; the message for
    // the error box when something could not be.
    std::optional<std::string> enregistrerSeries(Moment moment);
    // Writes the series kept, pupil by pupil; the first reason of a failure.
    std::optional<std::string> ecrireSeriesEnAttente();
    void ecrireSeriesDe(const std::string& eleve);
    std::vector<progression::EntreeDuSuivi> noteDuSuivi() const;
    std::filesystem::path dossierReelDesEleves() const;
    std::filesystem::path dossierDeLaNote() const;
    // At closing: what vanished of this game's lines is written back; failures on standard
    // error, for the window closes all the same.
    void retablirSeriesAcquises();
    std::string messageDEchec(Moment moment, const std::string& raison) const;
    void afficherDecision(bool passe);
    void quitter();
    void attendreReponse();
    void choisirType(tk::Button& bouton, int type);
    void choisirActivite(tk::Button& bouton);
    void changerNiveau(int pas, bool peutChanger);
    tk::Picture& bille(int j);
    void cliquerPiece(tk::Picture& piece);
    void placer(tk::Picture& piece, int left, const char* marqueur);
};
