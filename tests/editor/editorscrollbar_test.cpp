// The editor's scroll bars keep their still parts as a picture: whatever the
// bar went through before, it must look as a plain bar in the same state
// does, with no slider left behind where it stood and no arrow or groove of
// an earlier size or state.
#include "editor/editorscrollbar.h"

#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

struct BarState
{
    QSize size;
    int maximum;
    int value;
    bool enabled = true;
};

void apply(QScrollBar &bar, const BarState &state)
{
    bar.resize(state.size);
    bar.setRange(0, state.maximum);
    bar.setPageStep(10);
    bar.setValue(state.value);
    bar.setEnabled(state.enabled);
}

// The largest difference of a colour channel between two pictures of the
// same size; a picture laid over its background may round a level apart.
int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

QImage picture(QScrollBar &bar)
{
    return bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct ScrollBarCase
{
    const char *name;
    Qt::Orientation orientation;
    // What the bar showed before; the last is the state compared.
    std::vector<BarState> states;
    // Changed on the bar after its first picture, before the last.
    std::function<void(QScrollBar &)> change;
};

void PrintTo(const ScrollBarCase &c, std::ostream *os) { *os << c.name; }

class EditorScrollBarLooks : public ::testing::TestWithParam<ScrollBarCase>
{
};

TEST_P(EditorScrollBarLooks, AsAPlainBarInTheSameState)
{
    const ScrollBarCase &c = GetParam();
    EditorScrollBar bar(c.orientation);
    for (const BarState &state : c.states) {
        apply(bar, state);
        picture(bar);
    }
    QScrollBar plain(c.orientation);
    if (c.change) {
        c.change(bar);
        c.change(plain);
    }
    apply(plain, c.states.back());
    EXPECT_LE(largestDifference(picture(bar), picture(plain)), 2);
}

const QSize Tall(16, 400);
const QSize Wide(400, 16);

INSTANTIATE_TEST_SUITE_P(Table, EditorScrollBarLooks, ::testing::Values(
    ScrollBarCase{"AtTheTop", Qt::Vertical, {{Tall, 1000, 0}}, {}},
    ScrollBarCase{"SliderMovedLeavesNoTrace", Qt::Vertical, {{Tall, 1000, 0}, {Tall, 1000, 1000}}, {}},
    ScrollBarCase{"BackFromTheEnd", Qt::Vertical, {{Tall, 1000, 1000}, {Tall, 1000, 500}, {Tall, 1000, 0}}, {}},
    ScrollBarCase{"ResizedDrawsTheNewLength", Qt::Vertical, {{Tall, 1000, 300}, {QSize(16, 250), 1000, 300}}, {}},
    ScrollBarCase{"DisabledLooksDisabled", Qt::Vertical, {{Tall, 1000, 300}, {Tall, 1000, 300, false}}, {}},
    ScrollBarCase{"RangeShrunk", Qt::Vertical, {{Tall, 1000, 300}, {Tall, 20, 10}}, {}},
    ScrollBarCase{"Horizontal", Qt::Horizontal, {{Wide, 1000, 0}, {Wide, 1000, 700}}, {}},
    ScrollBarCase{"PaletteChanged", Qt::Vertical, {{Tall, 1000, 300}, {Tall, 1000, 300}},
                  [](QScrollBar &bar) {
                      QPalette p = bar.palette();
                      p.setColor(QPalette::Window, Qt::darkGreen);
                      p.setColor(QPalette::Button, Qt::darkRed);
                      bar.setPalette(p);
                  }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
