/*
 * Builds and runs the Editor Options dialog: five tab pages of controls over one shared settings
 * object, plus a sample editor that shows a sample file through a private parser. The constructor
 * parents every flag check box first so that the page builders can find each one by name, builds
 * the pages in tab order and then wires the signals. SetCodeKind must run before the dialog is
 * shown, because it loads the sample parser and sample text and fills the controls. Flag boxes,
 * spin boxes, key map, block indent and font write into m_shared as they change, while colour
 * edits touch only the sample parser until ApplyClick copies them to the master. ShowSettings
 * fills the controls with their signals blocked, so filling them never writes back.
 */
#include "settings/frmoptions.h"

#include "text/documentfile.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "highlight/easyeditorparser.h"
#include "platform/dialogservice.h"
#include "platform/textcodec.h"
#include "settings/easycolorbox.h"
#include "settings/screencentre.h"
#include "settings/templatespage.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtMath>

namespace qv {

namespace {

using EO = TEasyEditorOption;
using SO = TEasySourceOption;
using highlight::TEasyParserStyle;

// A check box that sets one flag of the shared settings.
struct FlagBox
{
    // Object name that flagBox looks up, and the caption shown beside the box.
    const char *Name;
    const char *Caption;
    bool Source; // a text-source flag, else an editor flag
    // The option's enum value kept as int, so editor and text-source flags share one table;
    // connectFlagBoxes and ShowSettings cast it back to the right enum by Source.
    int Flag;
};

// Builders that keep the table entries short: ed marks an editor flag (Source false), src a
// text-source flag (Source true).
constexpr FlagBox ed(const char *name, const char *caption, EO flag) { return {name, caption, false, int(flag)}; }
constexpr FlagBox src(const char *name, const char *caption, SO flag) { return {name, caption, true, int(flag)}; }

// Every flag box of the first four pages (the hidden "Use auto correct" box
// lives on the templates page).
const FlagBox kFlagBoxes[] = {
    // General
    src("ChkAIndent", "Auto indent mode", SO::srAutoIndent),
    ed("ChkOver", "Show overwrite cursor", EO::eoOverwriteCaret),
    ed("ChkFText", "Find text at cursor", EO::eoFindTextAtCursor),
    src("ChkSmart", "Smart tab", SO::srSmartTab),
    src("ChkOptimal", "Optimal Fill", SO::srOptimalFill),
    src("ChkBIndent", "Backspace unindents", SO::srBackUnindents),
    src("ChkCurTabs", "Cursor through tabs", SO::srCursorThroughTabs),
    src("ChkGrpUndo", "Group undo", SO::srGroupUndo),
    src("ChkUndoAfterSave", "Undo After Save", SO::srUndoAfterSave),
    src("ChkBEol", "Cursor beyond EOL", SO::srBeyondEol),
    src("ChkBEof", "Cursor beyond EOF", SO::srBeyondEof),
    src("ChkTrail", "Keep trailing blanks", SO::srLeaveTrailSpaces),
    ed("ChkPersist", "Persistent blocks", EO::eoPersistentBlocks),
    ed("ChkOverBlock", "Overwrite blocks", EO::eoOverwriteBlocks),
    ed("ChkDblLine", "Double click line", EO::eoDblClickLine),
    ed("ChkForceCut", "Force cut/copy enabled", EO::eoForceCutCopy),
    ed("ChkThumb", "Thumb tracking", EO::eoThumbTracking),
    ed("ChkMove", "Move cursor on right click", EO::eoMoveOnRightClick),
    ed("ChkDrag", "Enable dragging", EO::eoEnableDragging),
    ed("ChkBkCnt", "Center on bookmark jump", EO::eoCenterOnBookmark),
    ed("ChkWordSel", "Word selection", EO::eoWordSelection),
    // Display
    src("ChkHidden", "Allow hidden lines", SO::srAllowHiddenLines),
    ed("ChkScroll", "Show scroll hint", EO::eoShowScrollHint),
    ed("ChkBrck", "Highlight brackets", EO::eoHighlightBrackets),
    src("ChkUrls", "Highlight urls", SO::srHighlightUrls),
    ed("ChkSelEol", "Select beyond EOL", EO::eoSelectBeyondEol),
    ed("ChkFormat", "Show formatting marks", EO::eoPaintFormattingMarks),
    ed("ChkMargin", "Show right margin", EO::eoPaintMargin),
    ed("ChkBreak", "Break words at margin", EO::eoBreakWordsAtMargin),
    ed("ChkGutter", "Show gutter", EO::eoPaintGutter),
    ed("ChkWrapMrk", "Show wrap marks", EO::eoPaintWrapBookmark),
    // Key Mappings
    src("ChkLEnd", "Move down at line end", SO::srMoveDownAtLineEnd),
    ed("ChkColumn", "Keep column position", EO::eoKeepColumn),
    src("ChkLBegin", "Move up at line begin", SO::srMoveUpAtLineBegin),
};

// Kept out of kFlagBoxes because its check box comes from TTemplatesPage and is not made by the
// constructor's loop; connectFlagBoxes and ShowSettings handle it on their own.
const FlagBox kAutoCorrect = src("ChkACorrect", "Use auto correct", SO::srAutoCorrect);

// The row index is the key-map number: buildKeysPage casts rows 1 to 4 to TEasyKeyMapping, and
// ShowSettings selects the row that keyMapping() gives for 0 to 4.
const char *const kKeyMapNames[] = {"Default", "IDE Classic emulation", "BRIEF emulation", "Epsilon emulation",
                                    "Visual Studio (TM) emulation"};

// The topic HelpClick hands to the setup's ShowHelpTopic.
const QString kHelpTopic = QStringLiteral("root/editopts.html");

// Sets the object name that flagBox and findChild search by, and returns the widget so that
// creating and naming fit in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The box has no parent until setParent or a layout gives it one.
QCheckBox *newCheckBox(const char *name, const char *caption)
{
    return named(new QCheckBox(QString::fromLatin1(caption)), name);
}

// 1 gives Script, 2 gives Css, and every other value, for example 0, -1 or 7, falls back to Html.
TEasyScriptKind scriptKindOf(int kind)
{
    return kind == 1 ? TEasyScriptKind::Script : kind == 2 ? TEasyScriptKind::Css : TEasyScriptKind::Html;
}

// The sample file read from DataFolder for each kind; the default branch gives Html's name to any
// other enum value.
QString sampleFileOf(TEasyScriptKind kind)
{
    switch (kind) {
    case TEasyScriptKind::Script: return QStringLiteral("js.xmp");
    case TEasyScriptKind::Css: return QStringLiteral("css.xmp");
    case TEasyScriptKind::Html:
    default: return QStringLiteral("html.xmp");
    }
}

// Digits and blanks only, as the tab-stop and block-indent boxes take them.
QValidator *digitsAndBlanks(QObject *parent)
{
    // The whole text must match, and "*" also accepts an empty text, so the exit handlers can
    // still see "" or "1 2".
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), parent);
}

// An up-down with the value beside it, which only the arrows change.
QSpinBox *newUpDown(const char *name, int minimum, int maximum)
{
    // Only the inner line edit is made read only, not the spin box itself, so its step buttons
    // still change the value; findChild may find no line edit, hence the check.
    auto *upDown = named(new QSpinBox, name);
    upDown->setRange(minimum, maximum);
    if (auto *edit = upDown->findChild<QLineEdit *>())
        edit->setReadOnly(true);
    return upDown;
}

// False when focus left because the window was deactivated or a popup opened, so switching windows
// or opening a menu does not run the exit checks.
bool isFocusMove(const QFocusEvent *event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

} // namespace

// m_shared binds to the caller's settings object, or to EasyEditSettings() when none is given; the
// dialog never owns it.
TfrmOptions::TfrmOptions(const EditorOptionsSetup &setup, QWidget *parent)
    : QDialog(parent)
    , m_setup(setup)
    , m_shared(setup.Shared ? *setup.Shared : EasyEditSettings())
    , m_p1(std::make_unique<highlight::TEasyEditorParser>())
    , m_src(std::make_unique<TEasyEditSource>())
{
    setObjectName(QStringLiteral("TfrmOptions"));
    setWindowTitle(QStringLiteral("Editor Options"));
    if (!setup.Shared)
        qWarning("TfrmOptions: no shared settings given; the program's own are used");
    m_sampleTabStops = m_shared.tabStops();

    // The flag boxes must be children of the dialog before the page builders run, because those
    // builders fetch them through flagBox, which searches the dialog's descendants.
    for (const FlagBox &box : kFlagBoxes)
        newCheckBox(box.Name, box.Caption)->setParent(this);

    // buildDisplayPage creates EditFont and buildColorsPage creates Edit, so the editor setup
    // further down has to come after these calls.
    PageControl = named(new QTabWidget, "PageControl");
    PageControl->addTab(buildGeneralPage(), QStringLiteral("General"));
    PageControl->addTab(buildDisplayPage(), QStringLiteral("Display"));
    PageControl->addTab(buildColorsPage(), QStringLiteral("Colors"));
    PageControl->addTab(buildKeysPage(), QStringLiteral("Key Mappings"));
    // The templates page works on the same shared settings and the data folder, and it supplies
    // the auto-correct check box.
    TemplatesPage = new TTemplatesPage(m_shared, m_setup.DataFolder);
    PageControl->addTab(TemplatesPage, QStringLiteral("Code Templates"));

    ButApply = named(new QPushButton(QStringLiteral("Apply")), "ButApply");
    // Apply is the default button, so Enter applies; Close and Help are not auto-default, so
    // focusing them does not take that role.
    ButApply->setDefault(true);
    ButClose = named(new QPushButton(QStringLiteral("Close")), "ButClose");
    ButHelp = named(new QPushButton(QStringLiteral("Help")), "ButHelp");
    for (QPushButton *button : {ButClose, ButHelp})
        button->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButApply);
    buttons->addWidget(ButClose);
    buttons->addWidget(ButHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);

    // The sample editor shows the sample source through the sample parser.
    Edit->setSource(m_src.get());
    // Edit holds plain pointers to the source and parser that the unique_ptrs own; the destructor
    // deletes Edit first so that it never outlives them.
    Edit->setParser(m_p1.get());
    Edit->setWordWrap(setup.Display.WordWrap);
    Edit->setLineNumbersVisible(setup.Display.VisibleLines);
    Edit->setLineNumbersOnGutter(setup.Display.GutterLines);
    // Both editors take the shared settings now, and again on every changed notice through
    // sharedSettingsChanged.
    for (TEasyEdit *editor : {Edit, EditFont})
        m_shared.applyTo(editor);
    connect(&m_shared, &TEasyEditSettings::changed, this, &TfrmOptions::sharedSettingsChanged);
    // The leading and trailing newlines make three lines ("", the text, ""), which matches Lines
    // in fitFontSample.
    EditFont->source()->setText(QStringLiteral("\nExample Text for Font\n"));
    fitFontSample();

    connectFlagBoxes();
    connect(ButApply, &QPushButton::clicked, this, &TfrmOptions::ApplyClick);
    connect(ButClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButHelp, &QPushButton::clicked, this, &TfrmOptions::HelpClick);
    connect(ButDefaults, &QPushButton::clicked, this, &TfrmOptions::DefaultsClick);
    connect(ButFont, &QPushButton::clicked, this, &TfrmOptions::FontClick);
    // Switching tabs moves the focus to the new page's first control that takes Tab focus.
    connect(PageControl, &QTabWidget::currentChanged, this, &TfrmOptions::focusPage);
    // The templates page can switch the document kind, and that refills the whole dialog through
    // SetCodeKind.
    connect(TemplatesPage, &TTemplatesPage::kindChosen, this, &TfrmOptions::SetCodeKind);

    // The size is the larger of the layout's minimum hint and 492 by 401 in each direction, so a
    // hint of 480 by 420 gives 492 by 420; the dialog cannot be resized.
    setFixedSize(minimumSizeHint().expandedTo(QSize(492, 401)));
}

// Members are destroyed before QDialog's destructor deletes the child widgets, so without this
// delete Edit would still exist after its source and parser had been freed.
TfrmOptions::~TfrmOptions()
{
    // The sample editor goes before the source and parser it shows.
    delete Edit;
}

// Returns null when no descendant has that name, so every name the page builders use must match an
// entry that was parented in the constructor.
QCheckBox *TfrmOptions::flagBox(const char *name)
{
    return findChild<QCheckBox *>(QLatin1String(name));
}

QWidget *TfrmOptions::buildGeneralPage()
{
    auto *page = named(new QWidget, "TabGeneral");
    ChkOverMode = newCheckBox("ChkOverMode", "Overwrite mode");
    const char *const left[] = {"ChkAIndent", "ChkOverMode", "ChkOver", "ChkFText", "ChkSmart", "ChkOptimal",
                                "ChkBIndent", "ChkCurTabs", "ChkGrpUndo", "ChkUndoAfterSave", "ChkBEol"};
    const char *const right[] = {"ChkBEof", "ChkTrail", "ChkPersist", "ChkOverBlock", "ChkDblLine", "ChkForceCut",
                                 "ChkThumb", "ChkMove", "ChkDrag", "ChkBkCnt", "ChkWordSel"};
    auto *boxes = new QGridLayout;
    boxes->setVerticalSpacing(2);
    // Both columns hold 11 names; row 1 of the left column uses the member ChkOverMode, because
    // that box is not in kFlagBoxes and has no parent yet, so flagBox would not find it.
    for (int i = 0; i < 11; ++i) {
        boxes->addWidget(i == 1 ? ChkOverMode : flagBox(left[i]), i, 0);
        boxes->addWidget(flagBox(right[i]), i, 1);
    }
    EditTabs = named(new QLineEdit, "EditTabs");
    EditTabs->setValidator(digitsAndBlanks(EditTabs));
    EditBIndent = named(new QLineEdit, "EditBIndent");
    EditBIndent->setValidator(digitsAndBlanks(EditBIndent));
    EditBIndent->setMaximumWidth(60);
    ButDefaults = named(new QPushButton(QStringLiteral("Restore Defaults")), "ButDefaults");
    ButDefaults->setAutoDefault(false);
    // The event filter runs BlockIndentExit and TabsExit when these edits lose the focus.
    EditTabs->installEventFilter(this);
    EditBIndent->installEventFilter(this);

    auto *edits = new QGridLayout;
    edits->addWidget(new QLabel(QStringLiteral("Tab stops:")), 0, 0);
    edits->addWidget(EditTabs, 0, 1, 1, 2);
    edits->addWidget(new QLabel(QStringLiteral("Block indent (1-16) :")), 1, 0);
    edits->addWidget(EditBIndent, 1, 1);
    edits->addWidget(ButDefaults, 1, 2, Qt::AlignRight);
    edits->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(boxes);
    layout->addStretch(1);
    layout->addLayout(edits);
    // Overwrite mode goes to the sample editor only, never into the shared settings.
    connect(ChkOverMode, &QCheckBox::toggled, this, [this](bool on) { Edit->setOverwriteMode(on); });
    return page;
}

QWidget *TfrmOptions::buildDisplayPage()
{
    auto *page = named(new QWidget, "TabDisplay");
    auto *top = new QGridLayout;
    top->setVerticalSpacing(2);
    const char *const topBoxes[] = {"ChkHidden", "ChkScroll", "ChkBrck", "ChkUrls", "ChkSelEol", "ChkFormat"};
    // i % 3 and i / 3 fill two columns from top to bottom: indices 0 to 2 land in column 0, rows 0
    // to 2, and indices 3 to 5 in column 1.
    for (int i = 0; i < 6; ++i)
        top->addWidget(flagBox(topBoxes[i]), i % 3, i / 3);

    ChkWrap = newCheckBox("ChkWrap", "Word wrap");
    ChkLnNum = newCheckBox("ChkLnNum", "Show line numbers");
    ChkGutLn = newCheckBox("ChkGutLn", "Line numbers in gutter");
    // A flag box that is also kept as a member, because the event filter and MutuallyExclusive
    // compare against it.
    ChkWrapMrk = flagBox("ChkWrapMrk");
    // Margin position runs from 40 to 200 and gutter width from 8 to 200.
    UpMargin = newUpDown("UpMargin", 40, 200);
    UpGutter = newUpDown("UpGutter", 8, 200);
    auto *margins = named(new QGroupBox(QStringLiteral("Margins, Line Numbers and Gutter")), "GroupMargins");
    auto *grid = new QGridLayout(margins);
    grid->setVerticalSpacing(2);
    grid->addWidget(flagBox("ChkMargin"), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Position:")), 0, 1, Qt::AlignRight);
    grid->addWidget(UpMargin, 0, 2);
    grid->addWidget(ChkWrap, 1, 0);
    grid->addWidget(flagBox("ChkBreak"), 1, 1, 1, 2);
    grid->addWidget(flagBox("ChkGutter"), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Gutter width:")), 2, 1, Qt::AlignRight);
    grid->addWidget(UpGutter, 2, 2);
    grid->addWidget(ChkLnNum, 3, 0);
    grid->addWidget(ChkGutLn, 3, 1, 1, 2);
    grid->addWidget(ChkWrapMrk, 4, 0);

    ButFont = named(new QPushButton(QStringLiteral("Select Font")), "ButFont");
    ButFont->setAutoDefault(false);
    // A disabled, read-only font preview without scroll bars; fitFontSample sets its height.
    EditFont = named(new TEasyEdit, "EditFont");
    EditFont->setReadOnly(true);
    EditFont->setEnabled(false);
    EditFont->setLineNumbersVisible(false);
    EditFont->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditFont->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *font = named(new QGroupBox(QStringLiteral("Font")), "GroupFont");
    auto *fontRow = new QHBoxLayout(font);
    fontRow->addWidget(ButFont, 0, Qt::AlignTop);
    fontRow->addWidget(EditFont, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(margins);
    layout->addWidget(font);
    layout->addStretch(1);

    // These three change the sample editor only; Apply hands them on through sampleDisplay.
    connect(ChkWrap, &QCheckBox::toggled, this, [this](bool on) { Edit->setWordWrap(on); });
    connect(ChkLnNum, &QCheckBox::toggled, this, [this](bool on) { Edit->setLineNumbersVisible(on); });
    connect(ChkGutLn, &QCheckBox::toggled, this, [this](bool on) { Edit->setLineNumbersOnGutter(on); });
    // The filter sees presses on these two boxes before they toggle, so MutuallyExclusive can
    // refuse one of them.
    ChkWrapMrk->installEventFilter(this);
    ChkGutLn->installEventFilter(this);
    // Margin and gutter widths go into the shared settings as each value changes, without waiting
    // for Apply.
    connect(UpMargin, &QSpinBox::valueChanged, this, [this](int value) { m_shared.setMarginWidth(value); });
    connect(UpGutter, &QSpinBox::valueChanged, this, [this](int value) { m_shared.setGutterWidth(value); });
    return page;
}

QWidget *TfrmOptions::buildColorsPage()
{
    auto *page = named(new QWidget, "TabColors");
    // ShowSettings fills the rows with the sample parser's style names in order, so a row index is
    // also a style index.
    List = named(new QListWidget, "List");
    auto *elements = named(new QGroupBox(QStringLiteral("Elements")), "GroupElements");
    (new QVBoxLayout(elements))->addWidget(List);

    ColorBox = named(new TEasyColorBox, "ColorBox");
    BgColorBox = named(new TEasyColorBox, "BgColorBox");
    ChkBold = newCheckBox("ChkBold", "Bold");
    ChkItalic = newCheckBox("ChkItalic", "Italic");
    ChkUnderline = newCheckBox("ChkUnderline", "Underline");
    auto *attributes = named(new QGroupBox(QStringLiteral("Attributes")), "GroupAttributes");
    auto *grid = new QGridLayout(attributes);
    grid->addWidget(new QLabel(QStringLiteral("Text color:")), 0, 0);
    grid->addWidget(ColorBox, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Background color:")), 1, 0);
    grid->addWidget(BgColorBox, 1, 1);
    auto *fontStyles = new QHBoxLayout;
    fontStyles->addWidget(ChkBold);
    fontStyles->addWidget(ChkItalic);
    fontStyles->addWidget(ChkUnderline);
    grid->addLayout(fontStyles, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);

    Edit = named(new TEasyEdit, "Edit");
    auto *top = new QHBoxLayout;
    top->addWidget(elements, 1);
    top->addWidget(attributes, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addWidget(Edit, 1);

    connect(List, &QListWidget::currentRowChanged, this, &TfrmOptions::ListClick);
    // Each attribute control hands StyleChanged a small edit, which is applied to the style
    // selected in List.
    connect(ColorBox, &TEasyColorBox::colorChanged, this,
            [this](highlight::TColor color) { StyleChanged([color](TEasyParserStyle &s) { s.SetFontColor(color); }); });
    connect(BgColorBox, &TEasyColorBox::colorChanged, this,
            [this](highlight::TColor color) { StyleChanged([color](TEasyParserStyle &s) { s.SetColor(color); }); });
    const std::pair<QCheckBox *, highlight::TFontStyles> fontStyleBoxes[] = {
        {ChkBold, highlight::fsBold}, {ChkItalic, highlight::fsItalic}, {ChkUnderline, highlight::fsUnderline}};
    for (const auto &[box, flag] : fontStyleBoxes) {
        // Connected to clicked, which only the user triggers, so the quiet setChecked calls in
        // ShowStyle do not write back; the edit sets or clears this flag alone, so turning Bold on
        // keeps an Italic that was already set.
        connect(box, &QCheckBox::clicked, this, [this, flag](bool on) {
            StyleChanged([flag, on](TEasyParserStyle &s) { s.SetFontStyle(on ? s.FontStyle() | flag : s.FontStyle() & ~flag); });
        });
    }
    return page;
}

QWidget *TfrmOptions::buildKeysPage()
{
    auto *page = named(new QWidget, "TabKeys");
    ListKeys = named(new QListWidget, "ListKeys");
    for (const char *name : kKeyMapNames)
        ListKeys->addItem(QString::fromLatin1(name));
    auto *keyMap = named(new QGroupBox(QStringLiteral("Active Key Map")), "GroupKeyMap");
    (new QVBoxLayout(keyMap))->addWidget(ListKeys);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(keyMap, 1);
    for (const char *name : {"ChkLEnd", "ChkColumn", "ChkLBegin"})
        layout->addWidget(flagBox(name));
    // Rows 1 to 4 are cast straight to a mapping; row 0, and -1 when the selection is cleared,
    // give kmDefault.
    connect(ListKeys, &QListWidget::currentRowChanged, this, [this](int row) {
        m_shared.setKeyMapping(row >= 1 && row <= 4 ? TEasyKeyMapping(row) : TEasyKeyMapping::kmDefault);
    });
    return page;
}

void TfrmOptions::connectFlagBoxes()
{
    // flag is captured by value, so each connection keeps its own copy of its table entry.
    const auto bind = [this](QCheckBox *box, const FlagBox &flag) {
        connect(box, &QCheckBox::toggled, this, [this, flag](bool on) {
            // Straight into the shared settings, without notice: the editors
            // take flags at the next notice, "Apply" or the save on closing.
            if (flag.Source)
                m_shared.setSourceOption(SO(flag.Flag), on);
            else
                m_shared.setOption(EO(flag.Flag), on);
        });
    };
    for (const FlagBox &flag : kFlagBoxes)
        bind(flagBox(flag.Name), flag);
    // The templates page's box is bound like the others, to the auto-correct source flag.
    bind(TemplatesPage->autoCorrectBox(), kAutoCorrect);
}

void TfrmOptions::sharedSettingsChanged()
{
    // A notice of the shared settings passes their tab stops to every text
    // source, the sample's among them.
    m_sampleTabStops = m_shared.tabStops();
    for (TEasyEdit *editor : {Edit, EditFont})
        m_shared.applyTo(editor);
    fitFontSample();
}

void TfrmOptions::fitFontSample()
{
    // The box grows with the font so that its three lines show without a
    // scroll bar, up to the height they take at 16 points; a larger font is
    // cut at the box's edges rather than scrolled.
    constexpr int Lines = 3;
    constexpr int LargestFittedPoints = 16;
    QFont font = EditFont->font();
    if (font.pointSize() > LargestFittedPoints)
        font.setPointSize(LargestFittedPoints);
    const QFontMetricsF metrics(font);
    // Takes the taller of height and line spacing and rounds it up: with 12.4 px height and 13.2
    // px spacing a line is 14 px, so the box is 42 px plus twice the frame and text margin.
    const int line = qCeil(qMax(metrics.height(), metrics.lineSpacing()));
    EditFont->setFixedHeight(Lines * line + 2 * (EditFont->frameWidth() + TEasyEdit::TextMargin));
}

void TfrmOptions::applySampleTabStops()
{
    // Parses the text as typed, for example "4 8 12", for the sample editor only; the shared tab
    // stops change on Apply.
    Edit->setTabStops(TabStops::parse(m_sampleTabStops));
}

QString TfrmOptions::TemplatePath() const
{
    return TemplatesPage->TemplatePath();
}

EditorDisplay TfrmOptions::sampleDisplay() const
{
    // Same field order as setup.Display in the constructor: word wrap, visible line numbers, line
    // numbers in the gutter.
    return {Edit->wordWrap(), Edit->lineNumbersVisible(), Edit->lineNumbersOnGutter()};
}

void TfrmOptions::SetCodeKind(int kind)
{
    // The kind is kept as given, even out of range; ApplyClick maps it through scriptKindOf the
    // same way.
    m_codeKind = kind;
    const TEasyScriptKind scriptKind = scriptKindOf(kind);
    // With no master for the kind, the sample parser keeps its previous rules and styles.
    if (highlight::TEasyEditorParser *master = m_setup.Masters[std::size_t(scriptKind)])
        m_p1->AssignFrom(*master);
    // A missing sample shows an empty sample; the dialog works without it.
    if (!loadDocument(*m_src, m_setup.DataFolder + sampleFileOf(scriptKind)))
        m_src->loadDecoded(DocumentText());
    // The controls are filled only after the parser holds the new styles, because ShowSettings
    // lists them; the templates follow last.
    Edit->refreshHighlighting();
    ShowSettings();
    TemplatesPage->LoadTemplates(kind);
}

void TfrmOptions::ShowSettings()
{
    // Blocks the box's signals while it is set, so filling it from the settings does not run the
    // toggled handlers that write back.
    const auto quietly = [](QCheckBox *box, bool on) {
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    };
    for (const FlagBox &flag : kFlagBoxes) {
        quietly(flagBox(flag.Name), flag.Source ? m_shared.sourceOption(SO(flag.Flag)) : m_shared.option(EO(flag.Flag)));
    }
    quietly(TemplatesPage->autoCorrectBox(), m_shared.sourceOption(SO::srAutoCorrect));
    quietly(ChkWrap, Edit->wordWrap());
    quietly(ChkLnNum, Edit->lineNumbersVisible());
    quietly(ChkGutLn, Edit->lineNumbersOnGutter());
    quietly(ChkOverMode, Edit->overwriteMode());
    {
        // Without the blockers, setValue would run the valueChanged handlers and write the same
        // widths back into the shared settings.
        const QSignalBlocker quietGutter(UpGutter);
        const QSignalBlocker quietMargin(UpMargin);
        UpGutter->setValue(m_shared.gutterWidth());
        UpMargin->setValue(m_shared.marginWidth());
    }
    // The tab-stop edit shows the sample text, which may differ from the shared tab stops when
    // TabsExit ran but Apply did not.
    EditTabs->setText(m_sampleTabStops);
    EditBIndent->setText(QString::number(m_shared.blockIndent()));
    {
        // List's signals stay blocked while it is rebuilt, so ListClick does not run for every
        // row; ShowStyle then runs once, with -1 when the parser has no styles, and that disables
        // the attribute controls.
        const QSignalBlocker quiet(List);
        List->clear();
        const highlight::TEasyParserStyles &styles = m_p1->Styles();
        for (int i = 0; i < styles.Count(); ++i)
            List->addItem(QString::fromStdString(styles[i]->Name()));
        if (List->count() > 0)
            List->setCurrentRow(0);
    }
    ShowStyle(List->currentRow());
    const int keyMap = int(m_shared.keyMapping());
    const QSignalBlocker quietKeys(ListKeys);
    // Values outside 0 to 4 select row 0; the blocker keeps the key-map handler from writing the
    // value back.
    ListKeys->setCurrentRow(keyMap >= 0 && keyMap <= 4 ? keyMap : 0);
}

void TfrmOptions::ShowStyle(int index)
{
    const highlight::TEasyParserStyles &styles = m_p1->Styles();
    // An invalid index, such as -1 for an empty list, leaves the controls disabled and their
    // values unchanged.
    const bool shown = index >= 0 && index < styles.Count();
    for (QWidget *control : std::initializer_list<QWidget *>{ColorBox, BgColorBox, ChkBold, ChkItalic, ChkUnderline})
        control->setEnabled(shown);
    if (!shown)
        return;
    const TEasyParserStyle &style = *styles[index];
    ColorBox->setColor(style.FontColor());
    BgColorBox->setColor(style.Color());
    const std::pair<QCheckBox *, highlight::TFontStyles> boxes[] = {
        {ChkBold, highlight::fsBold}, {ChkItalic, highlight::fsItalic}, {ChkUnderline, highlight::fsUnderline}};
    for (const auto &[box, flag] : boxes) {
        const QSignalBlocker quiet(box);
        box->setChecked((style.FontStyle() & flag) != 0);
    }
}

void TfrmOptions::ListClick()
{
    ShowStyle(List->currentRow());
}

void TfrmOptions::StyleChanged(const std::function<void(TEasyParserStyle &)> &change)
{
    const int index = List->currentRow();
    highlight::TEasyParserStyles &styles = m_p1->Styles();
    if (index < 0 || index >= styles.Count())
        return;
    // The edit changes the sample parser's own style object, not a copy.
    change(*styles[index]);
    // Styles named in the preset table take its values again, so changes to
    // them do not hold; the controls show what the style now is.
    highlight::UpdateParserStyles(styles, highlight::cmDefault);
    // The controls and the sample editor show the style as it stands after the preset table has
    // run.
    ShowStyle(index);
    Edit->refreshHighlighting();
}

void TfrmOptions::showEvent(QShowEvent *event)
{
    // Centred before the base class shows the dialog.
    centreOnScreen(this);
    QDialog::showEvent(event);
    PageControl->setCurrentIndex(0);
    // setCurrentIndex emits currentChanged only when the index changes, so when General is already
    // current focusPage has to be called directly.
    focusPage(0);
}

void TfrmOptions::focusPage(int index)
{
    QWidget *page = PageControl->widget(index);
    if (!page)
        return;
    // The page's first control that takes the focus by Tab, else the page.
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        // Stops once the focus chain leaves the page, so the focus never lands on another page's
        // controls or on the buttons.
        if (!page->isAncestorOf(w))
            break;
        if (w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    page->setFocus(Qt::OtherFocusReason);
}

bool TfrmOptions::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Exit checks run only on focus moves inside the application, not when the whole window is
    // deactivated.
    if (type == QEvent::FocusOut && isFocusMove(static_cast<QFocusEvent *>(event))) {
        if (watched == EditBIndent)
            BlockIndentExit();
        else if (watched == EditTabs)
            TabsExit();
    }
    if (watched == ChkWrapMrk || watched == ChkGutLn) {
        // Mouse presses and double clicks count, and so does any key except Tab and Backtab, so
        // Space is refused but Tab can still move through the box.
        bool pressed = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            pressed = key != Qt::Key_Tab && key != Qt::Key_Backtab;
        }
        // Returning true eats the event, so the box does not toggle itself after MutuallyExclusive
        // has refused it.
        if (pressed && MutuallyExclusive(static_cast<QCheckBox *>(watched)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmOptions::MutuallyExclusive(QCheckBox *pressed)
{
    // Refuses only when line numbers are shown and the other box is already checked: with ChkLnNum
    // and ChkGutLn on, pressing ChkWrapMrk shows the message and leaves ChkWrapMrk unchecked.
    QCheckBox *other = pressed == ChkWrapMrk ? ChkGutLn : ChkWrapMrk;
    if (!ChkLnNum->isChecked() || !other->isChecked())
        return false;
    DialogService::messageBox(this, QStringLiteral("Show wrap marks, and Line numbers in gutter are mutually exclusive!"),
                              QStringLiteral("Mutually Exclusive Options!"), MsgIcon::Information, BtnOk);
    // For ChkWrapMrk this also turns the wrap-mark flag off through its toggled handler.
    pressed->setChecked(false);
    return true;
}

void TfrmOptions::BlockIndentExit()
{
    // The message box takes the focus away from the edit, and that focus-out would run this check
    // again while the box is still open.
    if (m_reporting)
        return;
    bool ok = false;
    const QString text = EditBIndent->text();
    // Blanks at the ends are ignored, so " 8 " gives 8; "" and "1 2" fail and show the error.
    int indent = text.trimmed().toInt(&ok, 10);
    if (!ok) {
        m_reporting = true;
        DialogService::messageBox(this, QStringLiteral("'%1' is not a valid integer value").arg(text),
                                  QStringLiteral("Quorvane"), MsgIcon::Error, BtnOk);
        m_reporting = false;
        // After an error the edit shows the shared value again, and nothing is stored.
        EditBIndent->setText(QString::number(m_shared.blockIndent()));
        return;
    }
    // Values above 16 fall back to 4, for example 20 becomes 4 in both the edit and the settings.
    if (indent > 16) {
        indent = 4;
        EditBIndent->setText(QStringLiteral("4"));
    }
    m_shared.setBlockIndent(indent);
}

void TfrmOptions::TabsExit()
{
    // The text goes to the sample editor only; ApplyClick writes it into the shared settings.
    m_sampleTabStops = EditTabs->text();
    applySampleTabStops();
}

void TfrmOptions::ApplyClick()
{
    m_shared.setTabStops(EditTabs->text());
    // The sample parser holds the master's own rules: its styles are what
    // changed.
    if (highlight::TEasyEditorParser *master = m_setup.Masters[std::size_t(scriptKindOf(m_codeKind))])
        master->SetStyles(m_p1->Styles());
    // Both local editors take the shared settings again after the tab stops change.
    for (TEasyEdit *editor : {Edit, EditFont})
        m_shared.applyTo(editor);
    // Each callback is optional; the display values are handed on before the settings are saved.
    if (m_setup.ApplyDisplay)
        m_setup.ApplyDisplay(sampleDisplay());
    if (m_setup.SaveSettings)
        m_setup.SaveSettings();
}

void TfrmOptions::DefaultsClick()
{
    // The reset runs first, then the dialog closes as rejected; runEditorOptions still calls
    // SaveSettings afterwards.
    if (m_setup.ResetSettings)
        m_setup.ResetSettings();
    reject();
}

void TfrmOptions::HelpClick()
{
    if (m_setup.ShowHelpTopic)
        m_setup.ShowHelpTopic(kHelpTopic, this);
    // Brings the dialog back in front and makes it active once the help topic call returns.
    raise();
    activateWindow();
}

void TfrmOptions::FontClick()
{
    const std::optional<QFont> chosen = DialogService::chooseFont(this, m_shared.font(), true);
    if (!chosen)
        return;
    m_shared.setFontName(chosen->family());
    // pointSize is -1 for a font sized in pixels, so only a positive size is stored; the family is
    // stored in any case.
    if (chosen->pointSize() > 0)
        m_shared.setFontSize(chosen->pointSize());
}

// Close, Escape, the close box and DefaultsClick's reject all end here, so the templates page
// always stores its state before the dialog closes.
void TfrmOptions::done(int result)
{
    TemplatesPage->storeBeforeClosing();
    QDialog::done(result);
}

void runEditorOptions(const EditorOptionsSetup &setup, int kind, QWidget *owner)
{
    {
        // The dialog lives in its own scope, so it is destroyed before SaveSettings runs, and the
        // save happens whatever result exec returned.
        TfrmOptions dialog(setup, owner);
        dialog.SetCodeKind(kind);
        dialog.exec();
    }
    if (setup.SaveSettings)
        setup.SaveSettings();
}

} // namespace qv
