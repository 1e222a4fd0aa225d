#pragma once
// A search in the editor runs on the GUI thread and is over in a moment,
// unless a costly regular expression meets a long text: it waits as long
// work does (TLongWorkWait), in a window named "frmSearching" with the
// caption "Search Progress".
#include "platform/longworkwait.h"

namespace qv::search {

class TLongSearchWait : public TLongWorkWait
{
public:
    // label names the search in the window ("Searching for '<text>'");
    // owner: above whom it shows.
    TLongSearchWait(const QString &label, QWidget *owner);
    static QString SearchingLabel(const QString &textToFind);
    static QString ReplacingLabel(const QString &textToFind);
};

} // namespace qv::search
