#include "toolkit/controls.h"
#include "unit1/form1.h"

// A click slides the piece together with the beads a real rod would push along: toward the
// violet stop when it was inactive, back to the outer end when it was active.
void TForm1::DeplacerBouleActive(tk::Picture& piece) {
    if (Fini.visible() || commence.visible()) {
        return;
    }
    const int t = piece.tag();
    const std::string m = piece.hint();
    const int type = etat.typeBoulier;

    if (t == 11) {
        if (m == "0") {
            deplaceBoulesGauches(5);
        } else if (m == "5") {
            deplaceBoulesGauches(0);
        }
    } else if (t >= 1 && t <= 5) {
        if (m == "0") {
            if (type == 1) {
                deplaceBoulesGauches(t);
            } else if (type == 2) {
                deplaceBoulesGauches(6 - t);
            }
        } else {
            deplaceBoulesGauches(type == 2 ? 5 - t : t - 1);
            if (type == 1) {
                deplaceBoulesDroites(0);  // the chain behind it goes back too
            }
        }
    } else if (t >= 6 && t <= 10) {
        if (m == "0") {
            deplaceBoulesDroites(t - 5);
            if (type == 1) {
                deplaceBoulesGauches(5);  // pushing a right bead pushes the whole left half
            }
        } else {
            deplaceBoulesDroites(t - 6);
        }
    }
}

void TForm1::cliquerPiece(tk::Picture& piece) {
    if (etat.manipulable) {
        DeplacerBouleActive(piece);
    }
}

void TForm1::Image1Click(tk::Picture& sender) {
    cliquerPiece(sender);
}
void TForm1::Image2Click(tk::Picture& sender) {
    cliquerPiece(sender);
}
void TForm1::Image3Click(tk::Picture& sender) {
    cliquerPiece(sender);
}
void TForm1::Image4Click(tk::Picture& sender) {
    cliquerPiece(sender);
}
void TForm1::Image5Click(tk::Picture& sender) {
    cliquerPiece(sender);
}
void TForm1::Image6Click(tk::Picture& sender) {
    cliquerPiece(sender);
}
void TForm1::Image7Click(tk::Picture& sender) {
    cliquerPiece(sender);
}
void TForm1::Image8Click(tk::Picture& sender) {
    cliquerPiece(sender);
}
void TForm1::Image9Click(tk::Picture& sender) {
    cliquerPiece(sender);
}
void TForm1::Image10Click(tk::Picture& sender) {
    cliquerPiece(sender);
}
void TForm1::Quinte1Click(tk::Picture& sender) {
    cliquerPiece(sender);
}
