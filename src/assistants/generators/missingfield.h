#pragma once
// What a wizard's Finish shows when a required field is empty: an information
// message box with an OK button, after which the wizard switches to the page
// that holds the field (as any page change does) and puts the focus in it.
#include <QString>

namespace qv::assistants {

inline const QString kMissingFieldCaption = QStringLiteral("Missing Field");

struct MissingField
{
    QString Text;
    // Index of the wizard page to show.
    int Page = 0;
    // Object name of the control that takes the focus.
    QString Control;
    QString Caption = kMissingFieldCaption;

    friend bool operator==(const MissingField &, const MissingField &) = default;
};

} // namespace qv::assistants
