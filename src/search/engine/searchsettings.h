#pragma once
// The search settings that every editor shares: what the Find and Replace
// windows set before they ask an editor to search, what Find in Files sets for
// its own searches, and the line that Go to Line asks for. One object serves
// the whole program (SearchSettings()); the searches take it as a value.
#include <QString>

namespace qv {

enum class TSearchDirection { Forward, Backward };
enum class TSearchScope { Global, Selected };
enum class TSearchOrigin { FromCursor, EntireScope };

struct TSearchSettings
{
    QString TextToFind;
    QString ReplaceWith;
    bool CaseSensitive = false;
    bool WholeWordsOnly = false;
    bool RegularExpr = false;
    TSearchDirection Direction = TSearchDirection::Forward;
    TSearchScope Scope = TSearchScope::Global;
    TSearchOrigin Origin = TSearchOrigin::FromCursor;
    // The editor reports a search that found nothing.
    bool ShowNotFound = true;
    // The last search was a replace; Search Again clears it and only finds.
    bool InReplace = false;
    bool PromptOnReplace = false;
    bool ReplaceAll = false;
    int GotoLineNumber = 0;

    // What the main window sets at start: forward, global, from the cursor,
    // no case, no whole words, no regular expressions, go-to line 0. The
    // texts and the remaining flags are left as they are.
    void Reset();

    bool operator==(const TSearchSettings &) const = default;
};

// The program's one set of search settings.
TSearchSettings &SearchSettings();

} // namespace qv
