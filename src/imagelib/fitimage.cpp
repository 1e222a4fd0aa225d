#include "imagelib/fitimage.h"

#include <algorithm>

namespace qv::imagelib {

namespace {

// The scale factor is the single-precision 0.9 (0.89999997615814208984375),
// so 100 becomes 89, not 90.
int shrink(int length)
{
    return static_cast<int>(static_cast<double>(length) * static_cast<double>(0.9f));
}

} // namespace

ImagePlacement fitImage(QSize picture, QSize panel, bool proportional)
{
    const int panelW = panel.width();
    const int panelH = panel.height();
    ImagePlacement placement;
    if (!proportional) {
        placement.rect = QRect(5, 5, std::max(0, panelW - 10), std::max(0, panelH - 10));
        placement.stretch = false;
        return placement;
    }
    int w = std::max(0, picture.width());
    int h = std::max(0, picture.height());
    // Every step shrinks a positive side, so the loop ends at 0 by 0 at the
    // latest, even when the panel is narrower than its margins.
    while ((h > panelH - 10 || w > panelW - 10) && (w > 0 || h > 0)) {
        h = shrink(h);
        w = shrink(w);
    }
    placement.rect = QRect((panelW - w) / 2, (panelH - h) / 2, w, h);
    placement.stretch = true;
    return placement;
}

} // namespace qv::imagelib
