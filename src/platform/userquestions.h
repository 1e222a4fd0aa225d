#pragma once
// The questions and messages that code without widgets puts to the user. The
// program answers them through the dialog service (DialogQuestions); a test
// may answer them itself.
#include <QString>

namespace qv {

class UserQuestions
{
public:
    virtual ~UserQuestions() = default;
    // A Yes/No question; true for Yes.
    virtual bool askYesNo(const QString &text, const QString &caption) = 0;
    // A failure the user must learn of; only OK to press.
    virtual void tellError(const QString &text, const QString &caption) = 0;
};

} // namespace qv
