/*
 * Converts editor settings between four forms: an EditorSettings value, INI sections, the shared
 * editor settings object, and parser style collections. It also reads and writes the settings
 * file. Two key tables pair each INI key with an option bit and its default. defaults(),
 * readEditorSettings, writeEditorSettings, applyEditorSettings and takeEditorSettings all walk
 * these tables, so adding a row changes every path at once. Styles are kept one section per parser
 * kind as StyleN lines and read back by index, with a damaged line replaced by the caller's
 * current style. EditorSettingsFile::load tries the user file, then the shipped file, then
 * nothing; save and reset both go through write, which edits the user file in place.
 */
#include "settings/editorsettingsfile.h"

#include "platform/datafiles.h"

#include "highlight/easyeditorparser.h"
#include "platform/appfolders.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace qv {

namespace {

using highlight::TColor;
using EO = TEasyEditorOption;
using SO = TEasySourceOption;

// Section names shared by read, write and erase; renaming one leaves the keys of existing files
// unread.
const QString kOptions = QStringLiteral("Options");
const QString kSource = QStringLiteral("Source");

// Each row gives the INI key, the bit index in Options and the default. Row order is the key order
// in a newly written section. Option bits with no row here are only ever left at false by defaults
// and readEditorSettings.
const EditorOptionKey kEditorOptionKeys[] = {
    {"PaintGutter", EO::eoPaintGutter, true},
    {"PaintMargin", EO::eoPaintMargin, true},
    {"PaintWrapBookmark", EO::eoPaintWrapBookmark, false},
    {"PersistentBlocks", EO::eoPersistentBlocks, false},
    {"OverwriteBlocks", EO::eoOverwriteBlocks, true},
    {"EnableDragging", EO::eoEnableDragging, true},
    {"EnableSearchHighlight", EO::eoEnableSearchHighlight, true},
    {"EnableSelection", EO::eoEnableSelection, true},
    {"SelectBeyondEol", EO::eoSelectBeyondEol, true},
    {"ColorSelection", EO::eoColorSelection, false},
    {"WordSelection", EO::eoWordSelection, false},
    {"SelectFoundText", EO::eoSelectFoundText, true},
    {"DblClickLine", EO::eoDblClickLine, false},
    {"ForceCutCopy", EO::eoForceCutCopy, true},
    {"LineStyleBeyondEol", EO::eoLineStyleBeyondEol, true},
    {"InvertLineStyle", EO::eoInvertLineStyle, true},
    {"UseReadOnlyColor", EO::eoUseReadOnlyColor, false},
    {"UseDisabledColor", EO::eoUseDisabledColor, false},
    {"ThumbTracking", EO::eoThumbTracking, true},
    {"OverwriteCaret", EO::eoOverwriteCaret, false},
    {"BreakWordsAtMargin", EO::eoBreakWordsAtMargin, false},
    {"MoveOnRightClick", EO::eoMoveOnRightClick, false},
    {"KeepColumn", EO::eoKeepColumn, false},
    {"CenterOnBookmark", EO::eoCenterOnBookmark, false},
    {"ShowScrollHint", EO::eoShowScrollHint, true},
    {"FindTextAtCursor", EO::eoFindTextAtCursor, true},
    {"HighlightBrackets", EO::eoHighlightBrackets, false},
    {"ReduceBlockSel", EO::eoReduceBlockSel, false},
    {"EnTabBlock", EO::eoEnTabBlock, false},
    {"PaintFormattingMarks", EO::eoPaintFormattingMarks, false},
};

// The UseTab row is used by defaults and writeEditorSettings, but readEditorSettings skips it and
// applyEditorSettings always passes false for it.
const SourceOptionKey kSourceOptionKeys[] = {
    {"AutoIndent", SO::srAutoIndent, true},
    {"BackUnindents", SO::srBackUnindents, true},
    {"UseTab", SO::srUseTab, false},
    {"CursorThroughTabs", SO::srCursorThroughTabs, false},
    {"AlwaysOnTabs", SO::srAlwaysOnTabs, false},
    {"OptimalFill", SO::srOptimalFill, false},
    {"SmartTab", SO::srSmartTab, true},
    {"AllowUndo", SO::srAllowUndo, true},
    {"GroupUndo", SO::srGroupUndo, true},
    {"BeyondEof", SO::srBeyondEof, false},
    {"BeyondEol", SO::srBeyondEol, false},
    {"MoveUpAtLineBegin", SO::srMoveUpAtLineBegin, false},
    {"LeaveTrailSpaces", SO::srLeaveTrailSpaces, false},
    {"LiveSpell", SO::srLiveSpell, false},
    {"MoveDownAtLineEnd", SO::srMoveDownAtLineEnd, false},
    {"AllowHiddenLines", SO::srAllowHiddenLines, false},
    {"HighlightUrls", SO::srHighlightUrls, true},
    {"UndoOnlyChanges", SO::srUndoOnlyChanges, true},
    {"UndoAfterSave", SO::srUndoAfterSave, false},
    {"AutoCorrect", SO::srAutoCorrect, false},
};

// Order of the style sections written and erased; each kind also indexes the Styles array.
const TEasyScriptKind kStyleKinds[] = {TEasyScriptKind::Html, TEasyScriptKind::Script, TEasyScriptKind::Css};

// A 32-bit decimal number, blanks around it allowed; nothing for anything else.
std::optional<int> numberOf(const QString &text)
{
    bool ok = false;
    // Base-10 toInt fails on empty text, letters, decimals or a value beyond int range. For
    // example, " 12 " gives 12, while "1.0" and "0x1" give nothing.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int readInt(const IniFile &ini, const QString &section, const char *key, int defaultValue)
{
    // Any text numberOf rejects falls back to defaultValue.
    return numberOf(ini.value(section, QLatin1String(key))).value_or(defaultValue);
}

bool readBool(const IniFile &ini, const QString &section, const char *key, bool defaultValue)
{
    const std::optional<int> n = numberOf(ini.value(section, QLatin1String(key)));
    // Any non-zero number is true, so "2" and "-1" both read as true; "true" is not a number and
    // gives the default.
    return n ? *n != 0 : defaultValue;
}

QString readString(const IniFile &ini, const QString &section, const char *key, const QString &defaultValue)
{
    // Unlike the numeric readers, this tests hasKey. A key that is present but empty therefore
    // yields an empty string, not the default.
    return ini.hasKey(section, QLatin1String(key)) ? ini.value(section, QLatin1String(key)) : defaultValue;
}

void writeInt(IniFile &ini, const QString &section, const char *key, int value)
{
    ini.setValue(section, QLatin1String(key), QString::number(value));
}

void writeBool(IniFile &ini, const QString &section, const char *key, bool value)
{
    // Written as 1 or 0 so that readBool's numberOf reads it back.
    ini.setValue(section, QLatin1String(key), value ? QStringLiteral("1") : QStringLiteral("0"));
}

TEasyKeyMapping keyMappingOf(int value)
{
    // Only 1 to 4 become explicit mappings; 0, negatives and 5 upward (e.g. 7) become kmDefault.
    return value >= 1 && value <= 4 ? TEasyKeyMapping(value) : TEasyKeyMapping::kmDefault;
}

QString styleKey(int index)
{
    // styleKey(3) gives "Style3".
    return QStringLiteral("Style") + QString::number(index);
}

bool readColor(const QString &field, TColor &color)
{
    // Blanks around a colour field are trimmed before conversion.
    return highlight::StringToColor(field.trimmed().toStdString(), color);
}

EditorStyleList readStyleSection(const IniFile &ini, const QString &section, const EditorStyleList &current,
                                 QList<DamagedStyleLine> *damaged)
{
    // The count of keys, whatever their names, sets how many StyleN keys are read. With three
    // keys, only Style0 to Style2 are looked up, so a Style5 would not be reached.
    const qsizetype count = ini.keys(section).size();
    // A section with no keys keeps the caller's whole list.
    if (count == 0)
        return current;
    EditorStyleList styles;
    for (int i = 0; i < count; ++i) {
        const QString key = styleKey(i);
        const QString value = ini.value(section, key);
        // An empty value takes no place, so the styles after it move up one index.
        if (value.isEmpty())
            continue;
        EditorStyle style;
        if (parseStyleLine(value, style)) {
            styles.push_back(style);
            continue;
        }
        // A damaged line must not move the styles after it onto other
        // tokens: the style this place had stays.
        if (damaged)
            damaged->append({section, key, value});
        // Substitutes current's style at the output's present index to keep later styles aligned.
        // For example, after three good lines a damaged Style3 yields current[3]. If current has
        // no style there, nothing is added.
        if (styles.size() < current.size())
            styles.push_back(current[styles.size()]);
    }
    return styles;
}

} // namespace

std::span<const EditorOptionKey> editorOptionKeys()
{
    // The span views the static table and stays valid for the program's lifetime.
    return kEditorOptionKeys;
}

std::span<const SourceOptionKey> sourceOptionKeys()
{
    return kSourceOptionKeys;
}

QString styleSectionName(TEasyScriptKind kind)
{
    // Any kind other than Script or Css, not only Html, maps to "Styles".
    switch (kind) {
    case TEasyScriptKind::Script: return QStringLiteral("JSStyles");
    case TEasyScriptKind::Css: return QStringLiteral("CSSStyles");
    case TEasyScriptKind::Html:
    default: return QStringLiteral("Styles");
    }
}

EditorSettings EditorSettings::defaults()
{
    // Starts from the member initializers; only tabled bits are set, and the others stay false.
    EditorSettings s;
    for (const EditorOptionKey &k : kEditorOptionKeys)
        s.Options.set(std::size_t(k.Option), k.Default);
    for (const SourceOptionKey &k : kSourceOptionKeys)
        s.SourceOptions.set(std::size_t(k.Option), k.Default);
    for (TEasyScriptKind kind : kStyleKinds)
        s.styles(kind) = editorStylesOf(*highlight::BuiltinStyles(kind));
    return s;
}

QString styleLine(const EditorStyle &style)
{
    // Only bold, italic and underline are written; other font style bits and the description are
    // dropped. Bold plus underline ends the line with "1,0,1".
    const auto flag = [&](highlight::TFontStyles f) { return (style.FontStyle & f) ? QLatin1Char('1') : QLatin1Char('0'); };
    return QString::fromStdString(style.Name) + QLatin1Char(',')
           + QString::fromStdString(highlight::ColorToString(style.Color)) + QLatin1Char(',')
           + QString::fromStdString(highlight::ColorToString(style.FontColor)) + QLatin1Char(',')
           + flag(highlight::fsBold) + QLatin1Char(',') + flag(highlight::fsItalic) + QLatin1Char(',')
           + flag(highlight::fsUnderline);
}

bool parseStyleLine(const QString &line, EditorStyle &style)
{
    // Plain comma split with no quoting: a comma inside the name shifts the colour fields, and
    // fields beyond the sixth are ignored.
    const QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() < 6)
        return false;
    // Parsed into a local so that style is left untouched when any field fails.
    EditorStyle read;
    read.Name = fields.at(0).toStdString();
    if (!readColor(fields.at(1), read.Color) || !readColor(fields.at(2), read.FontColor))
        return false;
    const highlight::TFontStyles flags[] = {highlight::fsBold, highlight::fsItalic, highlight::fsUnderline};
    for (int i = 0; i < 3; ++i) {
        // Each flag must be a number, and any non-zero value sets its bit, so "0,2,0" gives italic
        // only.
        const std::optional<int> n = numberOf(fields.at(3 + i));
        if (!n)
            return false;
        if (*n != 0)
            read.FontStyle |= flags[i];
    }
    style = read;
    return true;
}

EditorSettings readEditorSettings(const IniFile &ini, const EditorSettings &current, QList<DamagedStyleLine> *damaged)
{
    // d supplies the scalar defaults; flag defaults come from the table rows.
    const EditorSettings d = EditorSettings::defaults();
    EditorSettings s;
    for (const EditorOptionKey &k : kEditorOptionKeys)
        s.Options.set(std::size_t(k.Option), readBool(ini, kOptions, k.Key, k.Default));
    s.WordWrap = readBool(ini, kOptions, "WordWrap", d.WordWrap);
    s.MarginWidth = readInt(ini, kOptions, "MarginWidth", d.MarginWidth);
    s.GutterWidth = readInt(ini, kOptions, "GutterWidth", d.GutterWidth);
    s.FontSize = readInt(ini, kOptions, "FontSize", d.FontSize);
    s.KeyMap = keyMappingOf(readInt(ini, kOptions, "KeyMap", int(d.KeyMap)));
    s.BlockIndent = readInt(ini, kOptions, "BlockIndent", d.BlockIndent);
    s.VisibleLines = readBool(ini, kOptions, "VisibleLines", d.VisibleLines);
    s.GutterLines = readBool(ini, kOptions, "GutterLines", d.GutterLines);
    for (const SourceOptionKey &k : kSourceOptionKeys) {
        // UseTab is never read, so it stays false whatever the file holds.
        if (k.Option != SO::srUseTab)
            s.SourceOptions.set(std::size_t(k.Option), readBool(ini, kSource, k.Key, k.Default));
    }
    s.FontName = readString(ini, kOptions, "FontName", d.FontName);
    s.TabStops = readString(ini, kSource, "TabStops", d.TabStops);
    // Styles fall back to current, not to the built-in styles in d, when a section is missing or a
    // line is damaged.
    for (TEasyScriptKind kind : kStyleKinds)
        s.styles(kind) = readStyleSection(ini, styleSectionName(kind), current.styles(kind), damaged);
    return s;
}

void writeEditorSettings(IniFile &ini, const EditorSettings &s)
{
    ini.setValue(kOptions, QStringLiteral("FontName"), s.FontName);
    for (const EditorOptionKey &k : kEditorOptionKeys)
        writeBool(ini, kOptions, k.Key, s.Options.test(std::size_t(k.Option)));
    writeBool(ini, kOptions, "WordWrap", s.WordWrap);
    writeInt(ini, kOptions, "MarginWidth", s.MarginWidth);
    writeInt(ini, kOptions, "GutterWidth", s.GutterWidth);
    writeInt(ini, kOptions, "FontSize", s.FontSize);
    // An out-of-range KeyMap is written as kmDefault.
    writeInt(ini, kOptions, "KeyMap", int(keyMappingOf(int(s.KeyMap))));
    writeInt(ini, kOptions, "BlockIndent", s.BlockIndent);
    writeBool(ini, kOptions, "VisibleLines", s.VisibleLines);
    writeBool(ini, kOptions, "GutterLines", s.GutterLines);
    for (const SourceOptionKey &k : kSourceOptionKeys)
        writeBool(ini, kSource, k.Key, s.SourceOptions.test(std::size_t(k.Option)));
    ini.setValue(kSource, QStringLiteral("TabStops"), s.TabStops);
    // Only Style0 up to the list size minus one are written. Higher keys from a longer earlier
    // list remain, and the next load counts and reads them too.
    for (TEasyScriptKind kind : kStyleKinds) {
        const EditorStyleList &styles = s.styles(kind);
        for (std::size_t i = 0; i < styles.size(); ++i)
            ini.setValue(styleSectionName(kind), styleKey(int(i)), styleLine(styles[i]));
    }
}

void eraseEditorSettings(IniFile &ini)
{
    // Removes only the two option sections and the three style sections; other sections stay.
    ini.removeSection(kOptions);
    ini.removeSection(kSource);
    for (TEasyScriptKind kind : kStyleKinds)
        ini.removeSection(styleSectionName(kind));
}

void applyEditorSettings(const EditorSettings &s, TEasyEditSettings &shared)
{
    for (const EditorOptionKey &k : kEditorOptionKeys)
        shared.setOption(k.Option, s.Options.test(std::size_t(k.Option)));
    shared.setBlockIndent(s.BlockIndent);
    shared.setMarginWidth(s.MarginWidth);
    shared.setGutterWidth(s.GutterWidth);
    shared.setFontSize(s.FontSize);
    shared.setFontName(s.FontName);
    shared.setKeyMapping(keyMappingOf(int(s.KeyMap)));
    for (const SourceOptionKey &k : kSourceOptionKeys)
        shared.setSourceOption(k.Option, k.Option != SO::srUseTab && s.SourceOptions.test(std::size_t(k.Option)));
    shared.setTabStops(s.TabStops);
}

void takeEditorSettings(const TEasyEditSettings &shared, EditorSettings &s)
{
    // WordWrap, VisibleLines, GutterLines and Styles are left as they are; the shared settings
    // hold none of them.
    s.FontName = shared.fontName();
    for (const EditorOptionKey &k : kEditorOptionKeys)
        s.Options.set(std::size_t(k.Option), shared.option(k.Option));
    s.MarginWidth = shared.marginWidth();
    s.GutterWidth = shared.gutterWidth();
    s.FontSize = shared.fontSize();
    // Copied without keyMappingOf; apply and write normalize it later.
    s.KeyMap = shared.keyMapping();
    s.BlockIndent = shared.blockIndent();
    for (const SourceOptionKey &k : kSourceOptionKeys)
        s.SourceOptions.set(std::size_t(k.Option), shared.sourceOption(k.Option));
    s.TabStops = shared.tabStops();
}

EditorSettings editorSettingsInForce(const TEasyEditSettings &shared, const EditorDisplay &display,
                                     const EditorMasterParsers &masters)
{
    // Starts from the member initializers, so every Styles list begins empty.
    EditorSettings s;
    takeEditorSettings(shared, s);
    s.setDisplay(display);
    for (TEasyScriptKind kind : kStyleKinds) {
        // A null master leaves that kind's list empty rather than filled with built-in styles.
        if (const highlight::TEasyEditorParser *master = masters[std::size_t(kind)])
            s.styles(kind) = editorStylesOf(master->Styles());
    }
    return s;
}

EditorStyleList editorStylesOf(const highlight::TEasyParserStyles &styles)
{
    EditorStyleList list;
    list.reserve(std::size_t(styles.Count()));
    for (int i = 0; i < styles.Count(); ++i) {
        const highlight::TEasyParserStyle *s = styles[i];
        list.push_back({s->Name(), s->Color(), s->FontColor(), s->FontStyle(), s->Description()});
    }
    return list;
}

void setParserStyles(highlight::TEasyEditorParser &parser, const EditorStyleList &styles)
{
    // Builds a whole new collection and hands it over in a single SetStyles call; an empty list
    // gives an empty collection.
    highlight::TEasyParserStyles copy;
    for (const EditorStyle &style : styles) {
        highlight::TEasyParserStyle *s = copy.Add();
        s->SetName(style.Name);
        s->SetColor(style.Color);
        s->SetFontColor(style.FontColor);
        s->SetFontStyle(style.FontStyle);
        s->SetDescription(style.Description);
    }
    parser.SetStyles(copy);
}

// ---------------------------------------------------------------------------
// EditorSettingsFile

EditorSettingsFile::EditorSettingsFile(const QString &path, const QString &shippedPath)
    : m_path(path), m_shippedPath(shippedPath)
{
}

EditorSettingsFile EditorSettingsFile::inDataFolder()
{
    // The same file name is used in the user data folder and under the shared Data folder.
    const QString name = QStringLiteral("editor.dlb");
    return EditorSettingsFile(AppFolders::dataDir() + name, AppFolders::sharedDir() + QStringLiteral("Data/") + name);
}

EditorSettingsRead EditorSettingsFile::load(const EditorSettings &current) const
{
    EditorSettingsRead result;
    // The user file wins whenever it exists, even if it cannot be read; the shipped file is then
    // not tried.
    if (QFileInfo::exists(m_path))
        result.ReadFrom = m_path;
    else if (!m_shippedPath.isEmpty() && QFileInfo::exists(m_shippedPath))
        result.ReadFrom = m_shippedPath;
    IniFile ini;
    // On a failed or oversized read, Error is set and the partial content is cleared. Options then
    // fall to defaults and styles to current.
    if (!result.ReadFrom.isEmpty() && !ini.load(result.ReadFrom, &result.Error, MaxDataFileBytes))
        ini.clear();
    // With no file at all, the INI is empty: every option is its default and every style comes
    // from current.
    result.Settings = readEditorSettings(ini, current, &result.Damaged);
    return result;
}

EditorSettingsWrite EditorSettingsFile::save(const EditorSettings &settings)
{
    return write([&](IniFile &ini) { writeEditorSettings(ini, settings); });
}

EditorSettingsWrite EditorSettingsFile::reset()
{
    // Reset is the same in-place write with the five sections removed instead of set.
    return write(eraseEditorSettings);
}

EditorSettingsWrite EditorSettingsFile::write(const std::function<void(IniFile &)> &change)
{
    EditorSettingsWrite result;
    IniFile ini;
    // The file is changed, not replaced: keys this program does not write
    // (style keys beyond the last style, anything a user added) stay. A file
    // that is there but cannot be read is not overwritten.
    bool ok = !QFileInfo::exists(m_path) || ini.load(m_path, &result.Reason, MaxDataFileBytes);
    if (ok) {
        change(ini);
        // Creates the folder for a first save; a failure here surfaces through ini.save.
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        ok = ini.save(m_path, &result.Reason);
    }
    result.Written = ok;
    if (ok) {
        // Success re-arms reporting for the next failure.
        m_failureReported = false;
        return result;
    }
    // Set for every failure, including an existing file that could not be loaded, whose reason
    // comes from load.
    result.Error = QStringLiteral("Unable to write to %1").arg(m_path);
    // Only the first of consecutive failures on this object reports. For example, fail, fail,
    // succeed, fail gives true, false, (written), true.
    result.ReportNow = !m_failureReported;
    m_failureReported = true;
    return result;
}

} // namespace qv
