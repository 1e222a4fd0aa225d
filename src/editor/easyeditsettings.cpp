/*
 * Holds the editor settings that all editors share and tells them when those settings change. The
 * constructor switches on a default set of flags. Each value setter goes through change(), which
 * stores the new value and calls notify() to emit changed only when the value really differs; the
 * flag setters skip that step. font() falls back on a fixed-pitch face, applyTo() copies the
 * values and some of the flags into one editor, and EasyEditSettings() returns the single shared
 * instance.
 */
#include "editor/easyeditsettings.h"

#include "editor/easyedit.h"
#include "editor/fixedpitchfont.h"

#include <QFontInfo>

namespace qv {

// Every flag not listed here stays off, because both bitsets start cleared; setOption sends no
// signal, so building the object emits nothing.
TEasyEditSettings::TEasyEditSettings()
{
    // The defaults of an editor settings file that does not exist yet.
    for (TEasyEditorOption o : {TEasyEditorOption::eoPaintGutter, TEasyEditorOption::eoPaintMargin,
                                TEasyEditorOption::eoOverwriteBlocks, TEasyEditorOption::eoEnableDragging,
                                TEasyEditorOption::eoEnableSearchHighlight, TEasyEditorOption::eoEnableSelection,
                                TEasyEditorOption::eoSelectBeyondEol, TEasyEditorOption::eoSelectFoundText,
                                TEasyEditorOption::eoForceCutCopy, TEasyEditorOption::eoLineStyleBeyondEol,
                                TEasyEditorOption::eoInvertLineStyle, TEasyEditorOption::eoThumbTracking,
                                TEasyEditorOption::eoShowScrollHint, TEasyEditorOption::eoFindTextAtCursor})
        setOption(o, true);
    for (TEasySourceOption o : {TEasySourceOption::srAutoIndent, TEasySourceOption::srBackUnindents,
                                TEasySourceOption::srSmartTab, TEasySourceOption::srAllowUndo,
                                TEasySourceOption::srGroupUndo, TEasySourceOption::srHighlightUrls,
                                TEasySourceOption::srUndoOnlyChanges})
        setSourceOption(o, true);
}

// Any clamping happens in the setter before this comparison, so setBlockIndent(-3) compares 0 with
// the stored value and stays silent if the field already holds 0.
template <typename T> void TEasyEditSettings::change(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    notify();
}

void TEasyEditSettings::setBlockIndent(int columns) { change(m_blockIndent, qMax(0, columns)); }
void TEasyEditSettings::setMarginWidth(int columns) { change(m_marginWidth, columns); }
// A negative width becomes 0.
void TEasyEditSettings::setGutterWidth(int pixels) { change(m_gutterWidth, qMax(0, pixels)); }
void TEasyEditSettings::setFontName(const QString &name) { change(m_fontName, name); }
// A size of 0 or less becomes 1 point.
void TEasyEditSettings::setFontSize(int points) { change(m_fontSize, qMax(1, points)); }
void TEasyEditSettings::setKeyMapping(TEasyKeyMapping mapping) { change(m_keyMapping, mapping); }
void TEasyEditSettings::setTabStops(const QString &stops) { change(m_tabStops, stops); }

int TEasyEditSettings::tabWidthOf(const QString &stops)
{
    bool ok = false;
    // SectionSkipEmpty skips runs of blanks, so " 4  8" yields 4. If the first field is not a
    // number or is 0 or less, as in "x 4" or "0 4", the width falls back to 8.
    const int first = stops.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toInt(&ok);
    return ok && first > 0 ? first : 8;
}

QFont TEasyEditSettings::font() const
{
    QFont font(m_fontName, m_fontSize);
    // "Courier New" is rarely installed here: any fixed-pitch face will do.
    font.setStyleHint(QFont::Monospace);
    // QFontInfo reports the face that was actually matched; when that face is proportional, a
    // fixed-pitch font of the same size is used in its place.
    return QFontInfo(font).fixedPitch() ? font : fixedPitchFont(m_fontSize);
}

void TEasyEditSettings::notify()
{
    emit changed();
}

void TEasyEditSettings::applyTo(TEasyEdit *editor) const
{
    // The key mapping and any flag not named below are not copied here.
    editor->setFont(font());
    editor->setTabStops(TabStops::parse(m_tabStops));
    editor->setBlockIndent(m_blockIndent);
    editor->setGutterWidth(m_gutterWidth);
    editor->setPaintGutter(option(TEasyEditorOption::eoPaintGutter));
    // The margin column is passed together with the flag that turns its painting on.
    editor->setRightMargin(option(TEasyEditorOption::eoPaintMargin), m_marginWidth);
    editor->setAutoIndent(sourceOption(TEasySourceOption::srAutoIndent));
    // Two source flags together decide how the Tab key behaves.
    editor->setTabKeyOptions(sourceOption(TEasySourceOption::srUseTab), sourceOption(TEasySourceOption::srSmartTab));
    editor->setBackUnindents(sourceOption(TEasySourceOption::srBackUnindents));
    editor->setHighlightUrls(sourceOption(TEasySourceOption::srHighlightUrls));
    editor->setShowScrollHint(option(TEasyEditorOption::eoShowScrollHint));
    editor->setPaintFormattingMarks(option(TEasyEditorOption::eoPaintFormattingMarks));
    editor->setHighlightBrackets(option(TEasyEditorOption::eoHighlightBrackets));
    editor->setDblClickLine(option(TEasyEditorOption::eoDblClickLine));
    editor->setMoveOnRightClick(option(TEasyEditorOption::eoMoveOnRightClick));
    editor->setCenterOnBookmark(option(TEasyEditorOption::eoCenterOnBookmark));
    editor->setEnableDragging(option(TEasyEditorOption::eoEnableDragging));
    editor->setOverwriteCaret(option(TEasyEditorOption::eoOverwriteCaret));
}

TEasyEditSettings &EasyEditSettings()
{
    // A function-local static is built on the first call and lives until the program exits.
    static TEasyEditSettings settings;
    return settings;
}

} // namespace qv
