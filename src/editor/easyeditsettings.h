#pragma once
// The settings every editor and text source share: option flags, font, tab
// stops, margin, gutter, key mapping and block indent. Editors that use the
// global settings follow every change made through a setter; single flags are
// set without notice and reach the editors at the next notice or explicit
// application. Word wrap and the line-number settings belong to each editor.
#include <QFont>
#include <QObject>
#include <QString>
#include <bitset>

namespace qv {

class TEasyEdit;

enum class TEasyEditorOption {
    eoPaintGutter, eoPaintMargin, eoPaintWrapBookmark, eoPersistentBlocks, eoOverwriteBlocks,
    eoEnableDragging, eoEnableSearchHighlight, eoEnableSelection, eoSelectBeyondEol, eoColorSelection,
    eoWordSelection, eoSelectFoundText, eoDblClickLine, eoForceCutCopy, eoLineStyleBeyondEol,
    eoInvertLineStyle, eoUseReadOnlyColor, eoUseDisabledColor, eoThumbTracking, eoOverwriteCaret,
    eoBreakWordsAtMargin, eoMoveOnRightClick, eoKeepColumn, eoCenterOnBookmark, eoShowScrollHint,
    eoFindTextAtCursor, eoHighlightBrackets, eoReduceBlockSel, eoEnTabBlock, eoPaintFormattingMarks,
    eoDeselectOnCutCopy, eoTripleClickLine,
    Count
};

enum class TEasySourceOption {
    srAutoIndent, srBackUnindents, srUseTab, srCursorThroughTabs, srAlwaysOnTabs, srOptimalFill,
    srSmartTab, srAllowUndo, srGroupUndo, srBeyondEof, srBeyondEol, srMoveUpAtLineBegin,
    srLeaveTrailSpaces, srLiveSpell, srMoveDownAtLineEnd, srAllowHiddenLines, srHighlightUrls,
    srUndoOnlyChanges, srUndoAfterSave, srAutoCorrect, srLeaveTabs, srPrevIndent,
    Count
};

// Key mappings, as the settings file numbers them.
enum class TEasyKeyMapping { kmDefault = 0, kmClassic = 1, kmBrief = 2, kmEpsilon = 3, kmVisualStudio = 4 };

class TEasyEditSettings : public QObject
{
    Q_OBJECT
public:
    TEasyEditSettings();

    // Single flags: set without notice.
    bool option(TEasyEditorOption o) const { return m_options.test(size_t(o)); }
    void setOption(TEasyEditorOption o, bool on) { m_options.set(size_t(o), on); }
    bool sourceOption(TEasySourceOption o) const { return m_sourceOptions.test(size_t(o)); }
    void setSourceOption(TEasySourceOption o, bool on) { m_sourceOptions.set(size_t(o), on); }

    // Through the setters: each notifies when its value changes.
    int blockIndent() const { return m_blockIndent; }
    void setBlockIndent(int columns);
    int marginWidth() const { return m_marginWidth; }
    void setMarginWidth(int columns);
    int gutterWidth() const { return m_gutterWidth; }
    void setGutterWidth(int pixels);
    QString fontName() const { return m_fontName; }
    void setFontName(const QString &name);
    int fontSize() const { return m_fontSize; }
    void setFontSize(int points);
    TEasyKeyMapping keyMapping() const { return m_keyMapping; }
    void setKeyMapping(TEasyKeyMapping mapping);
    // Columns separated by blanks, "4 8 12 16 20 24 28 32".
    QString tabStops() const { return m_tabStops; }
    void setTabStops(const QString &stops);
    // The first tab stop, the width of a tab in columns.
    int tabWidth() const { return tabWidthOf(m_tabStops); }
    static int tabWidthOf(const QString &stops);

    QFont font() const;
    // Tells every editor that uses the global settings to take them again.
    void notify();
    // Gives one editor the shared settings (font, gutter, block indent, tab
    // stops, the flags it implements).
    void applyTo(TEasyEdit *editor) const;

signals:
    void changed();

private:
    template <typename T> void change(T &field, const T &value);

    std::bitset<size_t(TEasyEditorOption::Count)> m_options;
    std::bitset<size_t(TEasySourceOption::Count)> m_sourceOptions;
    int m_blockIndent = 4;
    int m_marginWidth = 80;
    int m_gutterWidth = 32;
    QString m_fontName = QStringLiteral("Courier New");
    int m_fontSize = 10;
    TEasyKeyMapping m_keyMapping = TEasyKeyMapping::kmDefault;
    QString m_tabStops = QStringLiteral("4 8 12 16 20 24 28 32");
};

// The one shared settings object.
TEasyEditSettings &EasyEditSettings();

} // namespace qv
