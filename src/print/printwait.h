#pragma once
// Counting and printing a long page wait as long work does: after a moment a
// "Print Progress" window (named "frmPrinting") shows how far the work is,
// with "Cancel".
#include "platform/longworkwait.h"
#include "print/printpagination.h"

namespace qv {

class TPrintWait : public TLongWorkWait
{
public:
    TPrintWait(const QString &label, QWidget *owner);
    // "Counting the pages of <file>", "Printing <file>": the file's name
    // alone.
    static QString CountingLabel(const QString &documentName);
    static QString PrintingLabel(const QString &documentName);

    // The printout's stop question, answered by this wait.
    PrintStop stop();

    // The same window, not blocking, for a count that goes on while its
    // owner takes input (the preview's); shown now.
    static TfrmProgress *CountingWindow(const QString &documentName, QWidget *owner);
};

} // namespace qv
