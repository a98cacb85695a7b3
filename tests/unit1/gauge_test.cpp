#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace {

using Lignes = std::vector<std::string>;

class Jauge : public FenetrePrincipale {
protected:
    tk::recording::Surface& surface() {
        return dynamic_cast<tk::recording::Surface&>(form1->gauge);
    }
    // The drawing calls made since the last look.
    Lignes dessin() {
        Lignes nouveau(surface().operations().begin() + vus_, surface().operations().end());
        vus_ = surface().operations().size();
        return nouveau;
    }

private:
    std::size_t vus_ = 0;
};

TEST_F(Jauge, theFillRisesFromTheBottomInProportionToTheTicks) {
    struct Cas {
        int t;
        const char* remplissage;
    };
    // For t = 0 the fill's top edge lies below its bottom edge: nothing is filled.
    for (const Cas& c : {Cas{0, "Rectangle(2, 420, 118, 416) brush $0000FF00 pen $000000FF/1"},
                         Cas{50, "Rectangle(2, 211, 118, 416) brush $0000FF00 pen $000000FF/1"},
                         Cas{100, "Rectangle(2, 2, 118, 416) brush $0000FF00 pen $000000FF/1"}}) {
        form1->gaugeProgress(c.t);
        EXPECT_EQ(dessin(), (Lignes{"Rectangle(0, 0, 120, 418) brush $00AA10AA pen $00008000/3",
                                    c.remplissage}))
            << "t = " << c.t;
    }
}

TEST_F(Jauge, theScoreIsWrittenCentredOverTheGaugeOfTheCurrentTicks) {
    form1->etat.temps = 50;
    for (const int score : {7, 12}) {
        form1->lescore(score);
        const std::string texte = std::to_string(score);
        const int x = (120 - surface().textWidth(texte)) / 2;
        const int y = (418 - surface().textHeight(texte)) / 2;
        const Lignes fait = dessin();
        ASSERT_EQ(fait.size(), 3u);
        EXPECT_EQ(fait[1], "Rectangle(2, 211, 118, 416) brush $0000FF00 pen $000000FF/1");
        EXPECT_EQ(fait[2], "TextOut(" + std::to_string(x) + ", " + std::to_string(y) + ", '" +
                               texte + "') font 'Arial' 48pt bold $00000000 brush clear");
    }
}

}  // namespace
