#pragma once
// The "Code Templates" page of the editor options: the templates of one
// document kind's file (Data/html.tpl, script.tpl or css.tpl), a list of
// their names and descriptions, the editor for the selected one's code, and
// Add / Edit / Delete. The file is written whole whenever the template editor
// loses the focus to another control and after every deletion.
//
// A template file that cannot be read is reported and shown as an empty list
// that cannot be changed, so that nothing overwrites it. A file that cannot
// be written is reported; the page keeps the changes and writes them with the
// next store.
#include "platform/sharedtypes.h"
#include "settings/codetemplatelist.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;

namespace qv {

class TEasyEdit;
class TEasyEditSettings;

class TTemplatesPage : public QWidget
{
    Q_OBJECT
public:
    // The template editor follows shared; the files lie in dataFolder
    // (ending with "/").
    TTemplatesPage(TEasyEditSettings &shared, const QString &dataFolder, QWidget *parent = nullptr);

    // Shows the templates of a kind (Html for any value but Script and Css)
    // and selects the kind in ComboCodeType without raising kindChosen.
    void LoadTemplates(int kind);
    // The selected template takes the editor's code; then the whole file is
    // written, changed or not.
    void SaveTemplates();
    // Stores the code being typed when the dialog closes without the editor
    // losing the focus first (Escape, the close box, or a dialog that never
    // got the keyboard back after the name dialog), and a template added or
    // renamed since the file was last written.
    void storeBeforeClosing();

    QString TemplatePath() const { return m_templatePath; }
    const CodeTemplateList &templates() const { return m_list; }
    // The hidden "Use auto correct" box, which the dialog fills and handles.
    QCheckBox *autoCorrectBox() const { return ChkACorrect; }

signals:
    // The user picked another kind in ComboCodeType.
    void kindChosen(int kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillRows();
    void rowSelected();
    void showCode(const QStringList &code);
    int selectedRow() const;
    void AddClick();
    void EditClick();
    void DeleteClick();
    void report(const QString &message);

    TEasyEditSettings &m_shared;
    QString m_dataFolder;
    QString m_templatePath;
    CodeTemplateList m_list;
    bool m_readable = true;
    bool m_saving = false;
    // A template was added or renamed since the file was last written.
    bool m_listChanged = false;

    QComboBox *ComboCodeType;
    QGroupBox *TempBox;
    QTreeWidget *ListTemp;
    QPushButton *ButAdd;
    QPushButton *ButEdit;
    QPushButton *ButDelete;
    TEasyEdit *EditTemp;
    QCheckBox *ChkACorrect;
};

} // namespace qv
