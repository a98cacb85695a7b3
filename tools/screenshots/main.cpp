#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bead_plan.h"
#include "game.h"
#include "progression/niveaux.h"
#include "toolkit/controls.h"
#include "toolkit/qt/qt_application.h"
#include "toolkit/qt/qt_widgets.h"

namespace {

// The same date and seed on every run, so that the numbers drawn, the lines written and so the
// pictures never change; a text cursor that does not blink is caught the same way each time.
// Message boxes are not shown: nobody is there to close them.
class FixedApplication : public tk::qt::QtApplication {
public:
    FixedApplication(int& argc, char** argv) : QtApplication(argc, argv) {
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    std::string today() const override { return "05/03/2013"; }
    std::uint32_t tickCount() const override { return 20130305; }
    void showMessage(const std::string&) override {}
};

// Plays the game through its handlers, with its clocks stopped and their ticks given by hand,
// and saves the windows as they paint themselves.
class Visite {
public:
    Visite(Jeu& jeu, const QDir& sortie) : jeu_(jeu), f_(jeu.form1), sortie_(sortie) {
        f_.Timer1.setEnabled(false);
    }

    bool ok() const { return ok_; }

    void photographier(const QString& nom) { enregistrer(nom, grab(*jeu_.fenetre1)); }

    // The backdrop fills the screen; with `jeuDevant` the main window stands in front of it,
    // where the backdrop's button has put it.
    void photographierFond(const QString& nom, bool jeuDevant) {
        QImage ecran = grab(*jeu_.fenetre2);
        if (jeuDevant) {
            QPainter peintre(&ecran);
            peintre.drawImage(QPoint(f_.Form1.left(), f_.Form1.top()), grab(*jeu_.fenetre1));
        }
        enregistrer(nom, ecran);
    }

    void inscrireEtChoisir(const std::string& nom) {
        f_.Edit2DblClick();
        f_.Edit2.setText(nom);
        f_.Button5.onClick();
        f_.ComboBox1.setText(nom);
        f_.ComboBox1Change();
    }

    // "Jouer" or "Continuer" have shown the ready screen; "Commencer" starts the series.
    void commencer() {
        f_.commence.onClick();
        f_.Timer2.setEnabled(false);
    }

    void commencerAuNiveau(int niveau) {
        f_.etat.niveau = niveau;
        f_.jouer();
        commencer();
    }

    void tics(int nombre) {
        for (int i = 0; i < nombre; ++i) {
            f_.Timer2Timer();
        }
    }

    void finirSerie() { tics(progression::ticksParSerie - f_.etat.temps); }

    // Builds the proposed number with the clicks every driver of the game uses.
    void construire() {
        for (const std::string& piece : piecesPour(f_.etat.typeBoulier, f_.etat.nombrePropose)) {
            jeu_.fenetre1->get<tk::Picture>(piece).onClick();
        }
    }

    // Answers right as the activity asks.
    void repondre(int fois = 1) {
        for (int i = 0; i < fois; ++i) {
            if (f_.Image11.visible()) {
                construire();
            } else {
                f_.Edit1.setText(std::to_string(f_.etat.nombrePropose));
            }
            valider();
        }
    }

    // The thumb or Enter has the answer judged; the pause then runs out to the next number.
    void valider() {
        if (f_.Image11.visible()) {
            f_.Image11.onClick();
        } else {
            f_.verifier();
        }
        for (int tic = 0; tic < 5; ++tic) {
            f_.Timer3Timer();
        }
    }

    // A series well under way: some points, part of the time gone.
    void enCours(int niveau, const QString& nom) {
        commencerAuNiveau(niveau);
        repondre(4);
        tics(40);
        if (f_.Image11.visible()) {
            construire();
        }
        photographier(nom);
    }

    TForm1& form() { return f_; }

private:
    static QImage grab(tk::Form& fenetre) {
        QGuiApplication::processEvents();
        return tk::qt::widgetOf(fenetre).grab().toImage();
    }

    void enregistrer(const QString& nom, const QImage& image) {
        const QString chemin = sortie_.filePath(nom + ".png");
        if (!image.save(chemin)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(chemin));
            ok_ = false;
        }
    }

    Jeu& jeu_;
    TForm1& f_;
    QDir sortie_;
    bool ok_ = true;
};

// A series under way in each activity on each abacus kind that has it, but the first kind's.
void seriesEnCours(Visite& visite) {
    visite.enCours(13, "lire_boulier2");
    visite.enCours(25, "lire_boulier3");
    visite.enCours(14, "lire2_boulier2");
    visite.enCours(28, "lire2_boulier3");
    visite.enCours(15, "representer_boulier2");
    visite.enCours(26, "representer_boulier3");
}

// Level 1 passed with 12 points, then level 2 failed with 6: both series under way and both end
// panels, then the entry screen with the pupil's results.
void deuxSeries(Visite& visite) {
    TForm1& f = visite.form();
    visite.commencerAuNiveau(1);
    visite.repondre(6);
    visite.tics(40);
    visite.photographier("lire_boulier1");
    visite.repondre(6);
    visite.finirSerie();
    visite.photographier("fin_reussie");
    f.BitBtn2.onClick();
    visite.commencer();
    visite.repondre(3);
    visite.tics(30);
    visite.construire();
    visite.photographier("representer_boulier1");
    visite.valider();
    visite.repondre(2);
    visite.finirSerie();
    visite.photographier("fin_ratee");
    f.BitBtn3.onClick();
    visite.photographier("entree_eleve");
}

// Learning mode, on the third abacus in "Lire 2" too, then the backdrop alone and in front.
void apprentissageEtFond(Visite& visite, Jeu& jeu) {
    TForm1& f = visite.form();
    f.BitBtn6.onClick();
    visite.photographier("apprentissage");
    f.Button6.onClick();
    f.Button9.onClick();
    f.Edit1.setText(std::to_string(f.etat.nombrePropose));
    visite.photographier("apprentissage_lire2");
    f.Button10.onClick();

    f.MenuItem9.onClick();
    visite.photographierFond("fond", false);
    jeu.form2.Button1.onClick();
    visite.photographierFond("fond_jeu", true);
}

}  // namespace

// Writes a picture of every screen of the game into the folder given, always the same ones.
int main(int argc, char** argv) {
    FixedApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots <output folder>\n");
        return 2;
    }
    const QDir sortie(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir dossier;
    Jeu jeu(application, dossier.path().toStdString());
    jeu.montrer();
    Visite visite(jeu, sortie);

    visite.photographier("entree");
    visite.inscrireEtChoisir("Lucie");
    visite.form().BitBtn1.onClick();
    visite.photographier("pret");
    seriesEnCours(visite);
    deuxSeries(visite);
    apprentissageEtFond(visite, jeu);
    return visite.ok() ? 0 : 1;
}
