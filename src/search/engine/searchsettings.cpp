/*
 * Holds the one program-wide settings object, created on first call, and resets its direction,
 * scope, origin and option flags.
 */
#include "search/engine/searchsettings.h"

namespace qv {

void TSearchSettings::Reset()
{
    Direction = TSearchDirection::Forward;
    Scope = TSearchScope::Global;
    Origin = TSearchOrigin::FromCursor;
    CaseSensitive = false;
    WholeWordsOnly = false;
    RegularExpr = false;
    GotoLineNumber = 0;
}

TSearchSettings &SearchSettings()
{
    static TSearchSettings settings;
    return settings;
}

} // namespace qv
