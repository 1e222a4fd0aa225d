#pragma once
// "Editor Options" (TfrmOptions): every editor setting that the editor
// settings file keeps, on five pages, General, Display, Colors, Key Mappings
// and Code Templates.
//
// Most controls write straight into the shared settings (flags without
// notice; margin, gutter, key mapping, block indent and font through the
// setters, so every editor that follows them takes them at once). Word wrap,
// line numbers and tab stops change the sample editor only, and colours a
// copy of one master parser's styles (the sample parser): those reach the
// template editor, the masters and the documents through "Apply" alone.
// "Close", Escape and the close box undo nothing; the owner saves the
// settings once the dialog has closed in whatever way (runEditorOptions).
//
// A missing sample file shows an empty sample.
#include "editor/easyeditsettings.h"
#include "settings/editorsettingsfile.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qv {

class TEasyEdit;
class TEasyEditSource;
class TEasyColorBox;
class TTemplatesPage;

// What the dialog works on, handed in by its owner.
struct EditorOptionsSetup
{
    // The settings every editor follows.
    TEasyEditSettings *Shared = nullptr;
    // The template editor's word wrap and line numbers: the sample editor
    // starts with them.
    EditorDisplay Display;
    // P1, P2, P3. The sample parser copies the rules and styles of the kind
    // shown; "Apply" copies the styles back.
    EditorMasterParsers Masters{};
    // Ends with "/": the samples html.xmp, js.xmp, css.xmp and the template
    // files html.tpl, script.tpl, css.tpl.
    QString DataFolder;

    // "Apply": the template editor takes these display values and the shared
    // settings again.
    std::function<void(const EditorDisplay &display)> ApplyDisplay;
    // Writes the settings file and brings every open document up to date
    // (the owner's SaveEditorSettings): after "Apply", and when the dialog
    // has closed.
    std::function<void()> SaveSettings;
    // "Restore Defaults": erases the settings file's sections and loads the
    // defaults (the owner's ResetEditorSettings); the dialog closes next.
    std::function<void()> ResetSettings;
    // "Help": shows a help topic ("root/editopts.html").
    std::function<void(const QString &topic, QWidget *caller)> ShowHelpTopic;
};

class TfrmOptions : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmOptions(const EditorOptionsSetup &setup, QWidget *parent = nullptr);
    ~TfrmOptions() override;

    // Fills the dialog for a document kind (Html 0, Script 1, Css 2; any
    // other value Html): the sample parser takes the master's rules and
    // styles, the sample file is shown, the controls and the templates follow.
    // Colour changes of the former kind that were not applied are dropped.
    void SetCodeKind(int kind);
    // Sets every control from the shared settings, the sample editor and the
    // sample parser.
    void ShowSettings();

    int CodeKind() const { return m_codeKind; }
    QString SamplePath() const { return m_setup.DataFolder; }
    QString TemplatePath() const;
    // The dialog's copy of the master parser of the kind shown.
    highlight::TEasyEditorParser *sampleParser() const { return m_p1.get(); }
    // The sample editor's word wrap and line numbers, which "Apply" hands on.
    EditorDisplay sampleDisplay() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildGeneralPage();
    QWidget *buildDisplayPage();
    QWidget *buildColorsPage();
    QWidget *buildKeysPage();
    QCheckBox *flagBox(const char *name);
    void connectFlagBoxes();
    void sharedSettingsChanged();
    void fitFontSample();
    void applySampleTabStops();
    void focusPage(int index);

    // Handlers.
    void ApplyClick();
    void DefaultsClick();
    void HelpClick();
    void FontClick();
    void BlockIndentExit();
    void TabsExit();
    void ListClick();
    void StyleChanged(const std::function<void(highlight::TEasyParserStyle &)> &change);
    void ShowStyle(int index);
    bool MutuallyExclusive(QCheckBox *pressed);

    EditorOptionsSetup m_setup;
    TEasyEditSettings &m_shared;
    int m_codeKind = 0;
    std::unique_ptr<highlight::TEasyEditorParser> m_p1;
    std::unique_ptr<TEasyEditSource> m_src;
    QString m_sampleTabStops;
    bool m_reporting = false;

    // The controls, made page by page in the constructor; the event filter
    // may see one page's controls before the next page's exist.
    QTabWidget *PageControl = nullptr;
    // General
    QLineEdit *EditTabs = nullptr;
    QLineEdit *EditBIndent = nullptr;
    QPushButton *ButDefaults = nullptr;
    // Display
    QCheckBox *ChkOverMode = nullptr;
    QCheckBox *ChkWrap = nullptr;
    QCheckBox *ChkLnNum = nullptr;
    QCheckBox *ChkGutLn = nullptr;
    QCheckBox *ChkWrapMrk = nullptr;
    QSpinBox *UpMargin = nullptr;
    QSpinBox *UpGutter = nullptr;
    QPushButton *ButFont = nullptr;
    TEasyEdit *EditFont = nullptr;
    // Colors
    QListWidget *List = nullptr;
    TEasyColorBox *ColorBox = nullptr;
    TEasyColorBox *BgColorBox = nullptr;
    QCheckBox *ChkBold = nullptr;
    QCheckBox *ChkItalic = nullptr;
    QCheckBox *ChkUnderline = nullptr;
    TEasyEdit *Edit = nullptr;
    // Key Mappings
    QListWidget *ListKeys = nullptr;
    // Code Templates
    TTemplatesPage *TemplatesPage = nullptr;
    // Buttons
    QPushButton *ButApply = nullptr;
    QPushButton *ButClose = nullptr;
    QPushButton *ButHelp = nullptr;
};

// The "Editor Options" command: the dialog on owner, filled for kind, run
// modally; once it has closed in whatever way, setup.SaveSettings.
void runEditorOptions(const EditorOptionsSetup &setup, int kind, QWidget *owner);

} // namespace qv
