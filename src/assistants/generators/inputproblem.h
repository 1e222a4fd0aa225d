#pragma once
// What an assistant's OK (or Finish) refuses when a required field is empty:
// the information message box's text and caption, and the object name of the
// control that then gets the focus ("" when the focus stays where it is). The
// dialog shows it and stays open; its result stays cancelled.
#include <QString>

namespace qv::assistants {

struct InputProblem
{
    QString Text;
    QString Caption;
    QString FocusControl;

    friend bool operator==(const InputProblem &, const InputProblem &) = default;
};

} // namespace qv::assistants
