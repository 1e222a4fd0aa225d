#pragma once
// The editor settings file Data/editor.dlb: the shared editor flags, font,
// margin, gutter, key mapping, block indent, tab stops, the template editor's
// word wrap and line numbers, and the styles of the three master parsers.
//
// EditorSettings is the whole content as values. readEditorSettings and
// writeEditorSettings turn it into INI keys and back (no files, no widgets);
// the apply/take functions move it into and out of the shared settings object
// and a parser; EditorSettingsFile reads and writes the file itself.
//
// Sections and keys, in write order: Options (39 keys), Source (21 keys), and
// one style section per parser (Styles for HTML, JSStyles for script,
// CSSStyles for CSS) holding Style0, Style1, ... = "name,background,text,
// bold,italic,underline", colours in the class library's text form
// (highlight/easycolors.h). Flags are written 1 or 0 and read as numbers (any
// non-zero number is true); a missing value or one that is not a number gives
// the default. UseTab is written by every save and never read: loading always
// clears it.
#include "editor/easyeditsettings.h"
#include "highlight/builtinscripts.h"
#include "highlight/easycolors.h"

#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace qv {

class IniFile;

namespace highlight {
class TEasyEditorParser;
class TEasyParserStyles;
} // namespace highlight

using EditorOptionSet = std::bitset<std::size_t(TEasyEditorOption::Count)>;
using SourceOptionSet = std::bitset<std::size_t(TEasySourceOption::Count)>;

// One highlighting style as the file keeps it (the description is not
// written; a style read from the file has none).
struct EditorStyle
{
    std::string Name;
    highlight::TColor Color = highlight::clWindow;         // background
    highlight::TColor FontColor = highlight::clWindowText; // text
    highlight::TFontStyles FontStyle = 0;                  // bold, italic, underline are kept
    std::string Description;

    bool operator==(const EditorStyle &) const = default;
};
using EditorStyleList = std::vector<EditorStyle>;

// One style list per master parser, indexed by highlight::TEasyScriptKind.
constexpr int kEditorStyleKinds = 3;
using highlight::TEasyScriptKind;

// The template editor's own display settings, which the file keeps beside the
// shared ones (every document editor copies them).
struct EditorDisplay
{
    bool WordWrap = false;
    bool VisibleLines = true; // line numbers shown
    bool GutterLines = true;  // ... painted on the gutter

    bool operator==(const EditorDisplay &) const = default;
};

struct EditorSettings
{
    // Options
    QString FontName = QStringLiteral("Courier New");
    EditorOptionSet Options;  // the thirty keyed flags; the two others are never read or written
    bool WordWrap = false;    // the template editor's
    int MarginWidth = 80;
    int GutterWidth = 32;
    int FontSize = 10;
    TEasyKeyMapping KeyMap = TEasyKeyMapping::kmDefault;
    int BlockIndent = 4;
    bool VisibleLines = true; // the template editor's line numbers
    bool GutterLines = true;  // ... painted on the gutter
    // Source
    SourceOptionSet SourceOptions; // the twenty keyed flags; srLeaveTabs and srPrevIndent are never read or written
    QString TabStops = QStringLiteral("4 8 12 16 20 24 28 32");
    // Styles, JSStyles, CSSStyles
    std::array<EditorStyleList, kEditorStyleKinds> Styles;

    // Every option at its default and the built-in styles of the three
    // parsers: what the program uses when no file exists.
    static EditorSettings defaults();
    const EditorStyleList &styles(TEasyScriptKind kind) const { return Styles[std::size_t(kind)]; }
    EditorStyleList &styles(TEasyScriptKind kind) { return Styles[std::size_t(kind)]; }
    EditorDisplay display() const { return {WordWrap, VisibleLines, GutterLines}; }
    void setDisplay(const EditorDisplay &d)
    {
        WordWrap = d.WordWrap;
        VisibleLines = d.VisibleLines;
        GutterLines = d.GutterLines;
    }

    bool operator==(const EditorSettings &) const = default;
};

// One keyed flag of the file.
struct EditorOptionKey
{
    const char *Key;
    TEasyEditorOption Option;
    bool Default;
};
struct SourceOptionKey
{
    const char *Key;
    TEasySourceOption Option;
    bool Default;
};
// The thirty flags of Options and the twenty of Source, in write order.
std::span<const EditorOptionKey> editorOptionKeys();
std::span<const SourceOptionKey> sourceOptionKeys();

// "Styles", "JSStyles", "CSSStyles".
QString styleSectionName(TEasyScriptKind kind);

// "name,background,text,bold,italic,underline".
QString styleLine(const EditorStyle &style);
// False for a line that is not a style: fewer than six fields, a colour that
// is neither a name nor a number, a flag that is not a number.
bool parseStyleLine(const QString &line, EditorStyle &style);

// A style line that could not be read: the built-in (or former) style at its
// place was kept.
struct DamagedStyleLine
{
    QString Section;
    QString Key;
    QString Value;
};

// Reads every key with its default. The styles of a section that is missing
// or empty are those of current; so is a style whose line is damaged (when
// current has a style at that place; else the line is skipped). Empty style
// values are skipped, and the keys are read by index: a section of n keys
// yields Style0 .. Style(n-1), whatever its keys are called.
EditorSettings readEditorSettings(const IniFile &ini, const EditorSettings &current,
                                  QList<DamagedStyleLine> *damaged = nullptr);
// Writes every key in order; existing keys keep their place, and style keys of
// a higher index than the styles written stay as they are.
void writeEditorSettings(IniFile &ini, const EditorSettings &settings);
// Removes the five sections.
void eraseEditorSettings(IniFile &ini);

// Into the shared settings, in the order the loading uses: the keyed flags
// without notice, then block indent, margin, gutter, font size, font name and
// key mapping through the setters, the source flags without notice (use-tab
// cleared), the tab stops through the setter. The per-editor values (word
// wrap, line numbers) and the styles are the caller's to apply.
void applyEditorSettings(const EditorSettings &settings, TEasyEditSettings &shared);
// Out of the shared settings: every value they hold; the per-editor values
// and the styles stay as they are in settings.
void takeEditorSettings(const TEasyEditSettings &shared, EditorSettings &settings);

// The master parsers, indexed by highlight::TEasyScriptKind: P1 (HTML), P2
// (script), P3 (CSS).
using EditorMasterParsers = std::array<highlight::TEasyEditorParser *, kEditorStyleKinds>;

// Everything a save writes, as it is in force: the shared settings, the
// template editor's display and the styles of the master parsers.
EditorSettings editorSettingsInForce(const TEasyEditSettings &shared, const EditorDisplay &display,
                                     const EditorMasterParsers &masters);

// A parser's styles as values, and back (the parser's collection is emptied
// and refilled; it notifies once).
EditorStyleList editorStylesOf(const highlight::TEasyParserStyles &styles);
void setParserStyles(highlight::TEasyEditorParser &parser, const EditorStyleList &styles);

// How a save or reset fared.
struct EditorSettingsWrite
{
    bool Written = false;
    QString Error;  // "Unable to write to <path>" when not written
    QString Reason; // the system's reason, when it gave one
    // True for the first failure since the last write that succeeded: the
    // caller shows Error then, and stays silent on the failures that follow
    // (the save at exit after a failed save from the options dialog).
    bool ReportNow = false;
};

struct EditorSettingsRead
{
    EditorSettings Settings;
    QString ReadFrom;                // the file read; empty when there was none
    QString Error;                   // a file that exists but could not be read
    QList<DamagedStyleLine> Damaged; // style lines that could not be read
};

// The file itself. Saves go to path(), the per-user copy, so an installed
// program with a read-only prefix still keeps its settings; while that file
// does not exist the shipped one (the program's default colour scheme) is
// read instead, and without either the defaults hold. A failed write never
// throws and leaves the former file as it was.
class EditorSettingsFile
{
public:
    explicit EditorSettingsFile(const QString &path, const QString &shippedPath = QString());
    // Data/editor.dlb of the running program.
    static EditorSettingsFile inDataFolder();

    QString path() const { return m_path; }
    QString shippedPath() const { return m_shippedPath; }

    // current: the settings in force; their styles stand for a style section
    // that is missing or empty and for a damaged style line.
    EditorSettingsRead load(const EditorSettings &current) const;
    EditorSettingsWrite save(const EditorSettings &settings);
    // Erases the five sections of the user's file; the next load gives the
    // default options and leaves the styles as they are.
    EditorSettingsWrite reset();

private:
    EditorSettingsWrite write(const std::function<void(IniFile &)> &change);

    QString m_path;
    QString m_shippedPath;
    bool m_failureReported = false;
};

} // namespace qv
