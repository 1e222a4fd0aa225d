#pragma once
// One change of a text source, as a view and the colouring follow it.
#include <QMetaType>

namespace qv {

// The removed characters from position were replaced by the added ones. In
// lines: lines firstLine .. firstLine + linesRemoved of the text before the
// change are now lines firstLine .. firstLine + linesAdded. Lines before
// firstLine are untouched; the lines after the range keep their text and move
// by linesAdded - linesRemoved. A change may name more than it altered (a
// step of several edits names the span they cover), never less.
struct TextChange
{
    int position = 0;     // where the change starts
    int removed = 0;      // characters that were there from position
    int added = 0;        // characters that are there now from position
    int firstLine = 0;    // the line that holds position
    int linesRemoved = 0; // line breaks in what was removed
    int linesAdded = 0;   // line breaks in what was added
    friend bool operator==(const TextChange &, const TextChange &) = default;
};

} // namespace qv

Q_DECLARE_METATYPE(qv::TextChange)
