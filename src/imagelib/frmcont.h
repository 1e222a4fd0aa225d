#pragma once
// TfrmCont, the "Select Image..." dialog: browse folders, filter by file
// type, preview the chosen picture scaled to fit, read its size and pixel
// dimensions. Created for one pick; the caller reads the result after the run.
//
// Only a file whose picture could be read can be confirmed: OK stays disabled
// while no such file is chosen, so a confirmed dialog always carries a path
// with its own size and dimensions.
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace qv::imagelib {

class ShellCombo;
class ShellList;
struct ImgDlgSettings;

class TfrmCont : public QDialog
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 560;
    static constexpr int DesignHeight = 400;

    explicit TfrmCont(QWidget *parent = nullptr);
    ~TfrmCont() override;

    void setAppDir(const QString &dir) { m_appDir = dir; }
    void setAppTitle(const QString &title) { m_appTitle = title; }

    // Reads the settings under the caller's key and sets the form up from
    // them; a remembered file that can no longer be read is forgotten.
    void LoadSettings();
    // Writes placement and choices; false when the hive could not be written.
    bool SaveSettings();

    // The user's pick. FileSize is clamped to what a 32-bit result holds.
    QString FileName() const { return m_fileName; }
    int PixWidth() const { return m_pixWidth; }
    int PixHeight() const { return m_pixHeight; }
    qint32 FileSize() const;
    bool Cancelled() const { return m_cancelled; }

    // The file list's selection of one item: a folder clears the pick, a file
    // is loaded into the preview (an unreadable one is reported and not picked).
    void ListSelectItem(const QString &path, bool isFolder);
    // Selects path in the file list as the user would, showing its folder
    // first; a path the list cannot show is taken as the selected item anyway.
    void selectAsUser(const QString &path);
    // Takes the text of "File name:" when it names something other than the
    // picked file; false when the dialog is to stay open.
    bool takeTypedName();
    // A name typed into "File name:" that names a picture shows it at once,
    // with its size and dimensions, as a click on it in the list does.
    void previewTypedName();

    void SetFilter(int index);
    void SetViewState(int state);
    void FitImage();

    // The OK and Cancel buttons, pressed as the user would.
    void pressOk();
    void pressCancel();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What "File name:" names: in the folder shown, or a path of its own.
    QFileInfo typedFile() const;
    // Shows a name the dialog chose itself in "File name:".
    void showName(const QString &name);
    void buildForm();
    void LoadPlacement(const ImgDlgSettings &settings);
    // Loads path into the preview; false, with everything cleared, when the
    // picture cannot be read.
    bool loadFile(const QString &path, QString *error);
    void clearPick();
    void UpdateStatus();
    void FileSizeText();
    void setPanelColor(const QColor &color);
    void updateOkButton();

    void Button2Click();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton4Click();
    void CheckPropClick(bool checked);

    // Form state
    QString m_fileName;
    QString m_appDir;
    QString m_appTitle;
    QString m_lastPath;
    QString m_lastFile;
    QString m_lastColor = QStringLiteral("clBtnFace");
    QString m_lastSelected;
    // "File name:" holds what the user typed, not a name the dialog showed.
    bool m_nameTyped = false;
    int m_pixWidth = 0;
    int m_pixHeight = 0;
    int m_filterIndex = 0;
    int m_viewState = 2;
    qint64 m_fileSize = 0;
    bool m_cancelled = true;
    bool m_proportional = true;
    QImage m_picture;

    // Controls
    ShellCombo *Combo = nullptr;
    ShellList *List = nullptr;
    QToolButton *ToolButton1 = nullptr;
    QToolButton *ToolButton2 = nullptr;
    QToolButton *ToolButton3 = nullptr;
    QToolButton *ToolButton4 = nullptr;
    QCheckBox *CheckProp = nullptr;
    QFrame *PImg = nullptr;
    QLabel *Image = nullptr;
    QLineEdit *EditName = nullptr;
    QComboBox *ComboExt = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QStatusBar *Stat = nullptr;
    QLabel *StatPanels[4] = {};
    QMenu *Popup = nullptr;
    QAction *ViewItems[3] = {};
};

} // namespace qv::imagelib
