/*
 * Checks the pictures drawn by the tool and the copies shipped in the resources folder. One table
 * drives the tests that hold for each picture: size, background and listing in the resource file.
 * Further tests look at single pixels of the rods, beads, bead block, thumb and logo, because the
 * positions of those parts must fit where the program places them. Colours are judged by loose
 * channel limits rather than exact values, while opacity is mostly checked exactly.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdlib>
#include <ostream>
#include <string>

#include "pictures.h"

namespace drawpictures {
namespace {

// Brings the result to one pixel format, so that later checks do not depend on the format a
// drawing function picked.
QImage drawn(QImage (*draw)()) {
    return draw().convertToFormat(QImage::Format_ARGB32);
}

// RESOURCES_DIR must be a string literal, since it is joined to the "/" at compile time. A file
// that cannot be loaded gives a null image.
QImage shipped(const QString& fileName) {
    return QImage(QStringLiteral(RESOURCES_DIR "/") + fileName)
        .convertToFormat(QImage::Format_ARGB32);
}

// These four tests use rough limits, so shading does not matter. A fully transparent black pixel
// (all channels 0) matches none of them. Yellow and violet exclude each other, as do blue and red,
// but violet and blue overlap: red 100, green 0, blue 200 is both.
bool looksYellow(QRgb c) {
    return qRed(c) > 180 && qGreen(c) > 130 && qBlue(c) < 120;
}
bool looksViolet(QRgb c) {
    return qRed(c) > qGreen(c) + 40 && qBlue(c) > qGreen(c) + 40;
}
bool looksBlue(QRgb c) {
    return qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 30;
}
bool looksRed(QRgb c) {
    return qRed(c) > qBlue(c) + 60 && qRed(c) > qGreen(c) + 60;
}

// The centre of the painted area, weighted by opacity.
QPointF opaqueCentre(const QImage& image) {
    double sum = 0, sx = 0, sy = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double a = qAlpha(image.pixel(x, y));
            sum += a;
            // The half takes each pixel at its middle: 49 equally opaque columns, 0 to 48, average
            // 24.5 and not 24.
            sx += a * (x + 0.5);
            sy += a * (y + 0.5);
        }
    }
    // An image with nothing painted divides zero by zero; the result is not a number, which
    // EXPECT_NEAR rejects.
    return {sx / sum, sy / sum};
}

// One row of the picture table: the file, the function that draws it, its size, and whether its
// background is transparent or opaque white.
struct PictureCase {
    const char* fileName;
    QImage (*draw)();
    int width;
    int height;
    bool transparentGround;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.fileName;
}

class EveryPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(EveryPicture, IsDrawnAndShippedAtItsSizeWithItsGround) {
    const PictureCase& c = GetParam();
    const QString fileName = QString::fromLatin1(c.fileName);
    // Loaded without shipped(), whose conversion gives each image an alpha channel and would hide
    // whether the file has one.
    const QImage raw = QImage(QStringLiteral(RESOURCES_DIR "/") + fileName);
    ASSERT_FALSE(raw.isNull()) << c.fileName << " is missing from resources/";
    EXPECT_EQ(raw.hasAlphaChannel(), c.transparentGround);

    // The drawing and the file are held to the same size and corner pixel, but not compared with
    // each other.
    for (const QImage& image : {drawn(c.draw), shipped(fileName)}) {
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        const QRgb corner = image.pixel(0, 0);
        if (c.transparentGround) {
            EXPECT_EQ(qAlpha(corner), 0);
        } else {
            EXPECT_EQ(corner, qRgba(255, 255, 255, 255));
        }
    }
}

TEST_P(EveryPicture, IsListedInTheResourceFileUnderItsPlainName) {
    QFile qrc(QStringLiteral(RESOURCES_DIR "/pictures.qrc"));
    ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
    const QString listing = QString::fromUtf8(qrc.readAll());
    // The exact text must occur once, so an entry with an alias or a folder before the name does
    // not count.
    const QString entry = QStringLiteral("<file>%1</file>").arg(QLatin1String(GetParam().fileName));
    EXPECT_EQ(listing.count(entry), 1)
        << "pictures.qrc has no single entry " << entry.toStdString();
    EXPECT_EQ(listing.count(QStringLiteral("prefix=\"/pictures\"")), 1);
}

// The order matters as well: a later test compares these rows one by one with allPictures().
const PictureCase pictureCases[] = {
    {"tige_butee_gauche.png", rodWithStop, 800, 150, true},
    {"tige_barre_milieu.png", rodWithMiddleBar, 800, 150, true},
    {"bille_bleue.png", blueBead, 49, 50, true},
    {"bille_rouge.png", redBead, 49, 50, true},
    {"quinte.png", fiveBeadBlock, 100, 100, true},
    {"pouce.png", thumbsUp, 100, 109, false},
    {"logo.png", logo, 126, 126, true},
};

INSTANTIATE_TEST_SUITE_P(Pictures, EveryPicture, testing::ValuesIn(pictureCases),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                             std::string name = info.param.fileName;
                             // Cuts the name at the dot, which gtest does not allow in test names:
                             // "logo.png" becomes "logo".
                             return name.substr(0, name.find('.'));
                         });

TEST(EveryPicture, TheToolDrawsExactlyTheSevenPicturesOfTheTable) {
    // Has to stop the test when the sizes differ, because the loop uses the index of one list in
    // the other.
    ASSERT_EQ(allPictures().size(), std::size(pictureCases));
    for (std::size_t i = 0; i < allPictures().size(); ++i) {
        EXPECT_EQ(allPictures()[i].fileName.toStdString(), pictureCases[i].fileName);
    }
}

// What sets the two rods apart: the colour of the left disc and whether there is a bar in the
// middle.
struct RodCase {
    const char* name;
    QImage (*draw)();
    bool violetStopOnTheLeft;
    bool middleBar;
};

void PrintTo(const RodCase& c, std::ostream* out) {
    *out << c.name;
}

class RodPicture : public testing::TestWithParam<RodCase> {};

// The beads cover picture columns 52 to 742 and must show the rod through their corners only.
TEST_P(RodPicture, PaintsOnlyTheTenRodRowsWhereTheBeadsSlide) {
    const QImage image = drawn(GetParam().draw);
    // A few columns more than the beads cover, on both sides, and still clear of the discs at the
    // ends.
    for (int x = 45; x <= 750; ++x) {
        // The bar has its own test below.
        if (GetParam().middleBar && x >= 395 && x <= 404) {
            continue;
        }
        for (int y = 0; y < image.height(); ++y) {
            const QRgb c = image.pixel(x, y);
            const bool rodRow = y >= 70 && y <= 79;
            // An assertion rather than an expectation, so a wrong picture gives one message and
            // not one for each of some hundred thousand pixels.
            ASSERT_EQ(qAlpha(c), rodRow ? 255 : 0) << "at x " << x << ", y " << y;
            // Yellow is asked only of the rows in the middle; the outer rod rows need only be
            // opaque, whatever their shade.
            if (y >= 74 && y <= 76) {
                ASSERT_TRUE(looksYellow(c)) << "at x " << x << ", y " << y;
            }
        }
    }
}

TEST_P(RodPicture, HasItsStopDiscOnTheLeftAndAYellowDiscOnTheRight) {
    const QImage image = drawn(GetParam().draw);
    // Row 110 lies below the rod rows 70 to 79, so these pixels belong to the discs. Columns 30
    // and 770 mirror each other in a picture 800 wide.
    const QRgb left = image.pixel(30, 110);
    const QRgb right = image.pixel(770, 110);
    EXPECT_EQ(looksViolet(left), GetParam().violetStopOnTheLeft);
    EXPECT_EQ(looksYellow(left), !GetParam().violetStopOnTheLeft);
    EXPECT_TRUE(looksYellow(right));
    // Both discs reach at least from row 10 to row 140 of the 150.
    for (int y : {10, 140}) {
        EXPECT_EQ(qAlpha(image.pixel(25, y)), 255) << "left disc at y " << y;
        EXPECT_EQ(qAlpha(image.pixel(775, y)), 255) << "right disc at y " << y;
    }
}

TEST_P(RodPicture, HasAVioletBarOnColumns395To404OnlyWhenItIsTheMiddleBarRod) {
    const QImage image = drawn(GetParam().draw);
    // These rows avoid the rod, which is opaque in both pictures and would hide a missing bar.
    for (int y : {25, 50, 100, 125}) {
        for (int x = 395; x <= 404; ++x) {
            EXPECT_EQ(qAlpha(image.pixel(x, y)), GetParam().middleBar ? 255 : 0)
                << "at x " << x << ", y " << y;
        }
        EXPECT_EQ(looksViolet(image.pixel(400, y)), GetParam().middleBar);
        // The columns next to the bar must be fully clear, so its edges may not be blurred.
        EXPECT_EQ(qAlpha(image.pixel(394, y)), 0);
        EXPECT_EQ(qAlpha(image.pixel(405, y)), 0);
    }
    // The bar ends before the picture does: it is there at rows 25 and 125, but no longer at 5 and
    // 145.
    EXPECT_EQ(qAlpha(image.pixel(400, 5)), 0);
    EXPECT_EQ(qAlpha(image.pixel(400, 145)), 0);
}

INSTANTIATE_TEST_SUITE_P(Rods, RodPicture,
                         testing::Values(RodCase{"stop", rodWithStop, true, false},
                                         RodCase{"middleBar", rodWithMiddleBar, false, true}),
                         [](const testing::TestParamInfo<RodCase>& info) {
                             return std::string(info.param.name);
                         });

// Pairs a bead with the colour test that its pixels must pass.
struct BeadCase {
    const char* name;
    QImage (*draw)();
    bool (*hasItsColour)(QRgb);
};

void PrintTo(const BeadCase& c, std::ostream* out) {
    *out << c.name;
}

class BeadPicture : public testing::TestWithParam<BeadCase> {};

// Placed with its top 25 px above the rod line, the ball must sit centred on the rod.
TEST_P(BeadPicture, IsABallAbout47PxAcrossCentredOnTheRodLine) {
    const QImage image = drawn(GetParam().draw);
    const QPointF centre = opaqueCentre(image);
    // The middle of a picture 49 wide and 50 high. With the top 25 px above the rod line, a centre
    // at 25.0 lies right on it.
    EXPECT_NEAR(centre.x(), 24.5, 0.25);
    EXPECT_NEAR(centre.y(), 25.0, 0.25);

    int across = 0;
    int down = 0;
    // Counts pixels at least half opaque along the middle row and column, so the soft edge adds
    // little. Stopping at 48 is enough downwards too: a ball 47 px high around 25.0 ends at 48.5.
    for (int i = 0; i < 49; ++i) {
        across += qAlpha(image.pixel(i, 25)) >= 128 ? 1 : 0;
        down += qAlpha(image.pixel(24, i)) >= 128 ? 1 : 0;
    }
    EXPECT_NEAR(across, 47, 1);
    EXPECT_NEAR(down, 47, 1);
    // Two opposite corners, both 21 px across and 21.5 px down from the centre, so about 30 px
    // away and outside a radius of 23.5.
    EXPECT_EQ(qAlpha(image.pixel(3, 3)), 0);
    EXPECT_EQ(qAlpha(image.pixel(45, 46)), 0);
    EXPECT_TRUE(GetParam().hasItsColour(image.pixel(24, 25)));
    // About 15 px from the centre towards the lower right, so the colour must hold away from the
    // middle too.
    EXPECT_TRUE(GetParam().hasItsColour(image.pixel(34, 36)));
}

INSTANTIATE_TEST_SUITE_P(Beads, BeadPicture,
                         testing::Values(BeadCase{"blue", blueBead, looksBlue},
                                         BeadCase{"red", redBead, looksRed}),
                         [](const testing::TestParamInfo<BeadCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FiveBeadBlock, ShowsFiveBlueBallsInACrossCentredOnTheRodLine) {
    const QImage image = drawn(fiveBeadBlock);
    const QPointF centre = opaqueCentre(image);
    EXPECT_NEAR(centre.x(), 50.0, 0.25);
    EXPECT_NEAR(centre.y(), 50.0, 0.25);
    // The ball centres are 33 px apart: 17, 50 and 83. The four corners of that grid must stay
    // empty, which makes it a cross and not a square.
    for (const QPoint ball :
         {QPoint(50, 17), QPoint(17, 50), QPoint(50, 50), QPoint(83, 50), QPoint(50, 83)}) {
        EXPECT_TRUE(looksBlue(image.pixel(ball))) << "ball at " << ball.x() << ", " << ball.y();
    }
    for (const QPoint corner : {QPoint(17, 17), QPoint(83, 17), QPoint(17, 83), QPoint(83, 83)}) {
        EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << "at " << corner.x() << ", " << corner.y();
    }
}

TEST(ThumbsUp, IsAYellowHandOnAnOpaqueWhiteGround) {
    const QImage image = drawn(thumbsUp);
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << "at " << x << ", " << y;
            yellow += looksYellow(image.pixel(x, y)) ? 1 : 0;
        }
        // qRgb() sets alpha to 255, so this asks for opaque white along the whole left and right
        // edges.
        EXPECT_EQ(image.pixel(0, y), qRgb(255, 255, 255)) << "left edge at y " << y;
        EXPECT_EQ(image.pixel(99, y), qRgb(255, 255, 255)) << "right edge at y " << y;
    }
    // More than a quarter of the picture: over 2725 of its 10900 pixels.
    EXPECT_GT(yellow, image.width() * image.height() / 4);
}

// The control showing the logo is 124 x 122, so its last columns and rows are cut off.
TEST(Logo, KeepsEverythingButItsShadowInsideThePartTheControlShows) {
    const QImage image = drawn(logo);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Columns 124 and 125 and rows 122 to 125. Less than half opacity is allowed there,
            // which leaves room for the faint shadow.
            if (x >= 124 || y >= 122) {
                ASSERT_LT(qAlpha(image.pixel(x, y)), 128) << "at " << x << ", " << y;
            }
        }
    }
    // Without this an empty picture would pass.
    EXPECT_EQ(qAlpha(image.pixel(63, 63)), 255);
}

// The application icon is the logo drawn at other sizes: the same drawing, only scaled.
TEST(Logo, DrawnAtTwiceItsSizeAndHalvedAgainIsTheLogo) {
    const QImage large = logoAtSize(252);
    ASSERT_EQ(large.size(), QSize(252, 252));
    // Converted again after scaling, so both images are read in the same format.
    const QImage halved = large.scaled(126, 126, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    const QImage original = drawn(logo);
    double difference = 0;
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            const QRgb a = original.pixel(x, y);
            const QRgb b = halved.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                          std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
        }
    }
    // The mean difference per channel, over 63504 values, must stay below 4 of 255. That leaves
    // room for smoothing at the edges but not for parts that moved or kept their size.
    EXPECT_LT(difference / (126 * 126 * 4), 4.0);
}

}  // namespace
}  // namespace drawpictures
