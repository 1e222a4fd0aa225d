#pragma once
// Where the preview puts a picture inside its panel.
#include <QRect>
#include <QSize>

namespace qv::imagelib {

struct ImagePlacement
{
    QRect rect;          // the image control, in panel coordinates
    bool stretch = true; // the picture is scaled to rect (else centred unscaled)
};

// Proportional: the picture shrinks in steps of 0.9 (single precision, each
// product truncated) until it fits the panel less 10 pixels, and is centred; a
// picture that fits keeps its size. For a panel too small for anything the
// steps end at 0 by 0. Not proportional: the panel less 5 pixels each side.
ImagePlacement fitImage(QSize picture, QSize panel, bool proportional);

} // namespace qv::imagelib
