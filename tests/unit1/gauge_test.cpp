#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace {

using Lignes = std::vector<std::string>;

class Jauge : public JeuDemarre {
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
    struct Cas {
        int score;
        const char* texte;
    };
    // 48 points are 64 pixels: a digit 36 pixels wide, a line 74 pixels high, on a gauge
    // of 120 x 418.
    form1->etat.temps = 50;
    for (const Cas& c :
         {Cas{7, "TextOut(42, 172, '7') font 'Arial' 48pt bold $00000000 brush clear"},
          Cas{12, "TextOut(24, 172, '12') font 'Arial' 48pt bold $00000000 brush clear"}}) {
        form1->lescore(c.score);
        const Lignes fait = dessin();
        ASSERT_EQ(fait.size(), 3u);
        EXPECT_EQ(fait[1], "Rectangle(2, 211, 118, 416) brush $0000FF00 pen $000000FF/1");
        EXPECT_EQ(fait[2], c.texte) << "score " << c.score;
    }
}

}  // namespace
