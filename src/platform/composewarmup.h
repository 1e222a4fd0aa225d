#pragma once
#include <functional>
// Qt's compose input context reads the locale's compose table at the first
// key pressed in the session, which makes that one key several milliseconds
// late. Reading it once the window is up and idle takes that cost off the key.

namespace qv {

// Reads the compose table once the focus is on something that takes typed
// text and settled() has held for two checks running, a quarter second
// apart, so that a page that has just come in has had its first paint.
// While settled() is false it keeps waiting; once it holds, it gives up
// after ten seconds of no focus that takes text. It does nothing unless the
// compose input context is the one in use. The context reads its table
// once, so a key pressed before this runs only does what it would have done
// anyway.
void warmUpKeyCompositionWhenIdle(std::function<bool()> settled = [] { return true; });

} // namespace qv
