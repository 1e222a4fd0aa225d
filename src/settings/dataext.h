#pragma once
// The external programs module: the outside programs named in the preferences
// as commands. Up to six browsers preview a temporary copy of the current
// document; the FTP program and the image editor are started without
// arguments; the file manager command opens the current document's folder in
// the desktop's file manager. Each command shows the program's file name, its
// full path as the hint and its icon. Every program is started with an
// argument list, never through a shell.
#include "settings/externalprogramshost.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class QAction;
class QWidget;

namespace qv {

class ProgramIcons;
class TReg;

class TDataExt : public QObject
{
    Q_OBJECT
public:
    static constexpr int BrowserCount = 6;

    TDataExt(TReg &reg, ExternalProgramsHost &host, QObject *parent = nullptr);
    ~TDataExt() override;

    // Rebuilds every command from the stored Externals values: the browsers
    // from Browsers (the first six entries), then LoadOtherPrograms.
    void LoadExternalPrograms();
    // The file manager, FTP program and image editor commands.
    void LoadOtherPrograms();
    // Puts the program's icon into ImgExes; true when there was one.
    bool AddProgramIcon(const QString &path);

    // The commands, in the order of the module's list: ActionB0..ActionB5,
    // ActionFTP, ActionImg, ActionExplorer.
    QList<QAction *> ActionExe() const;
    QAction *ActionB(int index) const;
    QAction *ActionFTP() const { return m_ftp; }
    QAction *ActionImg() const { return m_img; }
    QAction *ActionExplorer() const { return m_explorer; }

    // The icons of the last load, and which one a command shows (-1: none).
    const QList<QIcon> &ImgExes() const { return m_images; }
    int ImageIndex(const QAction *action) const;

    // The handlers; a browser command passes itself.
    void ActionB0Execute(QAction *sender);
    void ActionFTPExecute();
    void ActionImgExecute();
    void ActionExplorerExecute();

    // The maker's web site (the setting Settings/MakerSite).
    QString MakerAddress() const;
    // Lets the desktop open a file, folder or web address with its default
    // program; false when nothing could open it.
    static bool OpenWithShell(const QString &target);

private:
    // Shows the program on the command (caption, hint, icon) and the command.
    void showProgram(QAction *action, const QString &path);
    void hideProgram(QAction *action);
    // Starts program with arguments when it names a file; a start that fails
    // is told.
    void startProgram(const QString &program, const QStringList &arguments);

    TReg &m_reg;
    ExternalProgramsHost &m_host;
    QList<QAction *> m_browsers;
    QAction *m_ftp;
    QAction *m_img;
    QAction *m_explorer;
    QList<QIcon> m_images;
    QHash<const QAction *, int> m_imageIndex;
    // The desktop entries as read at the last load.
    std::unique_ptr<ProgramIcons> m_icons;
};

} // namespace qv
