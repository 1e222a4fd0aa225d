// Where the preview puts a picture in its panel.
#include "imagelib/fitimage.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace qv::imagelib;

namespace {

// One row of the placement table: the picture's size, the panel's size and the proportional
// setting go in, and the rectangle and stretch flag that fitImage must return come out.
struct FitCase
{
    const char *name;
    QSize picture;
    QSize panel;
    bool proportional;
    QRect expected;
    bool stretch;
};

// gtest calls this when it prints a failing parameter, so the log shows the case's name instead of
// the struct's raw bytes.
void PrintTo(const FitCase &c, std::ostream *os)
{
    *os << c.name;
}

// Margins are 5 on each side, and a rectangle that fits is centred with integer division. For
// example, 100x50 in 290x253 gives x = (290-100)/2 = 95 and y = (253-50)/2 = 203/2 = 101. Stretch
// is true in every proportional row and false in every unscaled row.
const FitCase kFitCases[] = {
    // Worked by hand with the single-precision 0.9 and truncation: 12 steps.
    {"LargePictureShrinksUntilBothFit", {1000, 800}, {290, 253}, true, {5, 15, 279, 222}, true},
    {"PictureThatFitsKeepsItsSize", {100, 50}, {290, 253}, true, {95, 101, 100, 50}, true},
    {"ExactFitDoesNotShrink", {280, 243}, {290, 253}, true, {5, 5, 280, 243}, true},
    // 100 * 0.89999997... truncates to 89, not 90.
    {"HundredBecomesEightyNine", {100, 100}, {109, 109}, true, {10, 10, 89, 89}, true},
    // Regression: a panel no wider than its margins used to loop for ever
    // once the sizes reached 0.
    {"PanelSmallerThanMarginsEnds", {500, 400}, {8, 6}, true, {4, 3, 0, 0}, true},
    {"ZeroPanelEnds", {64, 64}, {0, 0}, true, {0, 0, 0, 0}, true},
    {"EmptyPictureStaysEmpty", {0, 0}, {200, 100}, true, {100, 50, 0, 0}, true},
    {"UnscaledCoversPanelLessMargin", {1000, 800}, {290, 253}, false, {5, 5, 280, 243}, false},
    {"UnscaledInTinyPanelHasNoNegativeSize", {10, 10}, {6, 4}, false, {5, 5, 0, 0}, false},
};

class FitImageTest : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(FitImageTest, Placement)
{
    const FitCase &c = GetParam();
    const ImagePlacement placement = fitImage(c.picture, c.panel, c.proportional);
    EXPECT_EQ(placement.rect, c.expected) << placement.rect.x() << "," << placement.rect.y() << " "
                                          << placement.rect.width() << "x" << placement.rect.height();
    EXPECT_EQ(placement.stretch, c.stretch);
}

// Each test is named after the case's name field, so those names must stay unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, FitImageTest, ::testing::ValuesIn(kFitCases),
                         [](const ::testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

// Sweeps panel sizes from -20 to 40, negatives included, with a 4000x3000 picture. Each call must
// return, and its rectangle must either fit within the panel less 10 on each axis or be empty.
TEST(FitImage, EveryPanelSizeEndsAndFits)
{
    for (int w = -20; w <= 40; w += 3) {
        for (int h = -20; h <= 40; h += 7) {
            const QRect r = fitImage({4000, 3000}, {w, h}, true).rect;
            EXPECT_TRUE((r.width() <= w - 10 && r.height() <= h - 10) || r.size() == QSize(0, 0))
                << w << "x" << h;
        }
    }
}

} // namespace
