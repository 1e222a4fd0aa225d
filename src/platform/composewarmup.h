#pragma once
// Qt's compose input context reads the locale's compose table at the first
// key pressed in the session, which makes that one key several milliseconds
// late. Reading it once the window is up and idle takes that cost off the key.

namespace qv {

// Reads the compose table once the focus is on something that takes typed
// text and the window has had time to paint, checking every quarter second
// for ten seconds; does nothing unless the compose input context is the one
// in use. The context reads its table once, so a key pressed before this
// runs only does what it would have done anyway.
void warmUpKeyCompositionWhenIdle();

} // namespace qv
