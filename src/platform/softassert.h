#pragma once
// Programmer errors: a soft assert logs what went wrong and where, and lets
// the caller recover with the action given (return, continue, a default).
// It never ends the program: a misspelt command name or a row bound twice is
// reported loudly in the log and the window goes on working.
//
//     QV_CHECK(entry != nullptr, "unknown command " + name, return false);
//
// A data structure checks its invariants after each change with
// QV_DEBUG_CHECK: in a debug build a broken one is reported as a failed
// check; in a release build the condition is never evaluated.
#include <QString>
#include <QtGlobal>

namespace qv {

// Logs a failed check as a critical message: "Check failed: <what> (<file>:<line>)".
void softAssertFailed(const QString &what, const char *file, int line);

#ifdef NDEBUG
inline constexpr bool DebugChecks = false;
#else
inline constexpr bool DebugChecks = true;
#endif

} // namespace qv

#define QV_CHECK(condition, what, action)                                                                              \
    do {                                                                                                               \
        if (Q_UNLIKELY(!(condition))) {                                                                                \
            ::qv::softAssertFailed((what), __FILE__, __LINE__);                                                        \
            action;                                                                                                    \
        }                                                                                                              \
    } while (false)

#define QV_DEBUG_CHECK(condition, what)                                                                                \
    do {                                                                                                               \
        if constexpr (::qv::DebugChecks) {                                                                             \
            QV_CHECK(condition, what, (void)0);                                                                        \
        }                                                                                                              \
    } while (false)
