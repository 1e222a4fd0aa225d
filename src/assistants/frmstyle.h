#pragma once
// "Style Assistant": eight property grids filled from the CSS property
// library, the output list `ComboOutput` and the selector fields `ComboTags`,
// `EditClass` and `EditID`. Maps them onto StyleOptions and back; the text is
// styleText's, refused by checkStyleSelector. `StyleOutput` and `StyleTab` are
// stored when OK succeeds, the window size under `TfrmStyle` at every close.
#include "assistants/assistantdialog.h"
#include "assistants/csslibrary.h"
#include "assistants/generators/stylegen.h"

#include <array>

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace qv {
class TReg;
}

namespace qv::assistants {

class StylePropertyGrid;

class TfrmStyle : public AssistantDialog
{
    Q_OBJECT
public:
    // dataDir: the folder of "css2.lib" and "def_html.lib" (with "/").
    TfrmStyle(const AssistantContext &context, TReg &settings, const QString &dataDir);

    // Chosen by the caller after construction, over the stored one.
    void SetOutputMode(StyleOutputMode mode);

    void setOptions(const StyleOptions &options);
    StyleOptions options() const;

    // Kind of the ellipsis row selected last (Url 0, Image 1, Color 2, File 3).
    CssValueEditor EditorKind() const { return m_editorKind; }

    void done(int result) override;

private:
    void LoadStyleSettings();
    void SaveStyleSettings();
    void LoadPropertyGrids();
    void UpdateSelectorFields();
    QString GridEditButtonClick(CssValueEditor kind);

    TReg &m_settings;
    CssPropertyLibrary m_propertyLibrary;
    CssValueEditor m_editorKind = CssValueEditor::Url;

    QComboBox *m_output;
    QComboBox *m_tags;
    QLineEdit *m_class;
    QLineEdit *m_id;
    QTabWidget *m_pages;
    std::array<StylePropertyGrid *, kStylePageCount> m_grids{};
};

// RunStyleAssistant of the file services: the assistant in the output mode
// (Inline 0, Declaration 1, StyleTag 2), owned by owner (or by the modal
// dialog that asked); its text, "" when cancelled. dataDir empty: the
// program's Data folder.
QString runStyleAssistant(int styleOutputMode, QWidget *owner, TReg &settings, AssistantFiles *files,
                          const QString &dataDir = QString());

} // namespace qv::assistants
