#pragma once
// Finds the bracket that pairs with another in a text source: ( ) [ ] { } < >,
// nested pairs of the same kind counted.
namespace qv {

class TEasyEditSource;

// The bracket next to the caret at position: the character after it when
// that is a bracket, else the one before it; -1 when neither is.
int bracketBeside(const TEasyEditSource &source, int position);

// The position of the bracket that pairs with the one at position, looking
// at most limit characters away; -1 when there is none within reach.
int matchingBracket(const TEasyEditSource &source, int position, int limit = 4000);

} // namespace qv
