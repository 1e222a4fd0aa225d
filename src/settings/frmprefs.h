#pragma once
// The "Preferences" dialog: the two program-wide output options, the "Edit
// With" entries of the desktop, up to six preview browsers, the FTP program
// and the image editor. Nothing is stored until OK; Cancel, Escape and the
// close box store nothing. The caller owns the dialog and runs it modally.
#include "settings/globaloutputoptions.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QTabWidget;

namespace qv {

class TDataExt;
class TReg;

class TfrmPrefs : public QDialog
{
    Q_OBJECT
public:
    // Fills the boxes from the settings; externals is reloaded after OK.
    TfrmPrefs(TReg &reg, GlobalOutputOptions &options, TDataExt &externals, QWidget *parent = nullptr);

    static constexpr int BrowserBoxes = 6;

private:
    void LoadBrowserBoxes();
    void LoadProgramBoxes();
    void LoadGeneralOptions();
    void SaveProgramBoxes();
    void SaveBrowserBoxes();
    void SaveGeneralOptions();

    void ButOKClick();
    void ButHelpClick();
    // A "..." button: the chosen program's full path goes into box.
    void browseInto(QLineEdit *box, bool isBrowser);
    // The stored browser list cannot hold a path with a comma: says so and
    // returns false for such a path.
    bool acceptableBrowserPath(const QString &path);

    TReg &m_reg;
    GlobalOutputOptions &m_options;
    TDataExt &m_externals;
    QTabWidget *m_pages;
    QCheckBox *m_checkWrapped;
    QCheckBox *m_checkXhtml;
    QCheckBox *m_checkShellHtml;
    QCheckBox *m_checkShellCss;
    QCheckBox *m_checkShellJs;
    QList<QLineEdit *> m_browserBoxes;
    QLineEdit *m_editFtp;
    QLineEdit *m_editImg;
};

} // namespace qv
