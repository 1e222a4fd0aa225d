#pragma once
// A refused OK: the information message an assistant shows and the control
// that gets the focus afterwards, while the dialog stays open.
#include <QString>

namespace qv::assistants {

struct InputMessage
{
    QString Caption;
    QString Text;
    // Object name of the control that gets the focus ("EditName").
    QString Focus;

    friend bool operator==(const InputMessage &, const InputMessage &) = default;
};

} // namespace qv::assistants
