#pragma once
// What an assistant's OK (or Finish) refuses when a required field is empty:
// the information message box's text and caption, and the object name of the
// control that then gets the focus ("" when the focus stays where it is). The
// dialog shows it and stays open; its result stays cancelled. A wizard first
// switches to the page that holds the field.
#include <QString>

namespace qv::assistants {

// Caption of a wizard's refusal.
inline const QString kMissingFieldCaption = QStringLiteral("Missing Field");

struct InputProblem
{
    QString Text;
    QString Caption;
    QString FocusControl;
    // The wizard page to show; -1 for a dialog without pages.
    int Page = -1;

    friend bool operator==(const InputProblem &, const InputProblem &) = default;
};

} // namespace qv::assistants
