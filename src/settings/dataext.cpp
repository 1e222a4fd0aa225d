/*
 * Turns the external programs stored in the settings into commands and runs them. The constructor
 * builds every command once; LoadExternalPrograms and LoadOtherPrograms later fill or hide them
 * from the settings. Each shown command keeps its program's path in its hint, which the triggered
 * handlers read back to start it. Icons found for the programs collect in m_images, and
 * m_imageIndex maps each command to its icon's position. Programs start detached with argument
 * lists, and a failed start shows a warning.
 */
#include "settings/dataext.h"

#include "platform/applicationtitle.h"
#include "platform/deferredicon.h"
#include "platform/dialogservice.h"
#include "platform/programicon.h"
#include "settings/treg.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStyle>
#include <QUrl>

namespace qv {

namespace {

const QString kExternals = QStringLiteral("Externals");

bool isFile(const QString &path)
{
    // Only an existing regular file counts as a program; a folder or an empty setting means none.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QAction *newCommand(QObject *parent, const QString &name)
{
    auto *action = new QAction(parent);
    action->setObjectName(name);
    return action;
}

} // namespace

TDataExt::TDataExt(TReg &reg, ExternalProgramsHost &host, QObject *parent)
    : QObject(parent), m_reg(reg), m_host(host)
{
    setObjectName(QStringLiteral("DataExt"));
    // Browser commands start hidden until a load gives them a program. Each lambda captures its
    // own action, so the shared handler knows which browser was chosen.
    for (int i = 0; i < BrowserCount; ++i) {
        QAction *browser = newCommand(this, QStringLiteral("ActionB%1").arg(i));
        browser->setVisible(false);
        connect(browser, &QAction::triggered, this, [this, browser] { ActionB0Execute(browser); });
        m_browsers.append(browser);
    }
    m_ftp = newCommand(this, QStringLiteral("ActionFTP"));
    m_img = newCommand(this, QStringLiteral("ActionImg"));
    // The desktop's file manager takes the place of a folder program: it is
    // always there, so its command always shows.
    m_explorer = newCommand(this, QStringLiteral("ActionExplorer"));
    m_explorer->setText(QStringLiteral("File Manager"));
    m_explorer->setToolTip(QStringLiteral("Open the document's folder in the file manager"));
    m_explorer->setStatusTip(m_explorer->toolTip());
    // Prefers the theme's file-manager icon and falls back to the theme's folder icon. If that is
    // also missing, it uses the style's folder icon, but only under a QApplication, since
    // QApplication::style needs one.
    m_explorer->setIcon(iconWhenShown([] {
        QIcon folder = QIcon::fromTheme(QStringLiteral("folder"));
        if (folder.isNull() && qobject_cast<QApplication *>(QCoreApplication::instance()))
            folder = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
        return QIcon::fromTheme(QStringLiteral("system-file-manager"), folder);
    }));
    connect(m_ftp, &QAction::triggered, this, &TDataExt::ActionFTPExecute);
    connect(m_img, &QAction::triggered, this, &TDataExt::ActionImgExecute);
    connect(m_explorer, &QAction::triggered, this, &TDataExt::ActionExplorerExecute);
}

TDataExt::~TDataExt() = default;

QList<QAction *> TDataExt::ActionExe() const
{
    return m_browsers + QList<QAction *>{m_ftp, m_img, m_explorer};
}

QAction *TDataExt::ActionB(int index) const
{
    return index >= 0 && index < m_browsers.size() ? m_browsers.at(index) : nullptr;
}

int TDataExt::ImageIndex(const QAction *action) const
{
    return m_imageIndex.value(action, -1);
}

bool TDataExt::AddProgramIcon(const QString &path)
{
    // The icon source is created lazily, so a call before any load still works.
    if (!m_icons)
        m_icons = std::make_unique<ProgramIcons>();
    const QIcon icon = m_icons->iconFor(path);
    if (icon.isNull())
        return false;
    m_images.append(icon);
    return true;
}

void TDataExt::showProgram(QAction *action, const QString &path)
{
    action->setText(QFileInfo(path).fileName());
    // The command reads its program back from the hint when it runs.
    action->setToolTip(path);
    action->setStatusTip(path);
    if (AddProgramIcon(path)) {
        // The icon just appended is last, so its index is size minus one; e.g. the third icon
        // found gets index 2.
        m_imageIndex.insert(action, int(m_images.size()) - 1);
        action->setIcon(m_images.last());
    } else {
        // Without an icon the command loses any earlier index, so ImageIndex reports -1 for it.
        m_imageIndex.remove(action);
        action->setIcon(QIcon());
    }
    action->setVisible(true);
    action->setEnabled(true);
}

void TDataExt::hideProgram(QAction *action)
{
    m_imageIndex.remove(action);
    action->setIcon(QIcon());
    action->setVisible(false);
}

void TDataExt::LoadExternalPrograms()
{
    const QStringList lines = TReg::SplitList(m_reg.ReadBrowsers());
    // Clearing m_images voids every stored index; the loop below then sets or removes each
    // browser's entry.
    m_images.clear();
    // Read the desktop entries afresh: a program may have been installed since.
    m_icons = std::make_unique<ProgramIcons>();
    for (int i = 0; i < BrowserCount; ++i) {
        // A browser without a line is hidden again, so a shorter list never
        // leaves a command with a stale program behind.
        if (i < lines.size())
            showProgram(m_browsers.at(i), lines.at(i));
        else
            hideProgram(m_browsers.at(i));
    }
    LoadOtherPrograms();
}

void TDataExt::LoadOtherPrograms()
{
    // Called alone, it appends to m_images without clearing it, so the browsers' indexes stay
    // valid.
    if (!m_icons)
        m_icons = std::make_unique<ProgramIcons>();
    const QString ftp = m_reg.ReadString(kExternals, QStringLiteral("FTP"), QString());
    const QString images = m_reg.ReadString(kExternals, QStringLiteral("Images"), QString());
    // A setting that names no existing file hides the command instead of showing a dead entry.
    if (isFile(ftp))
        showProgram(m_ftp, ftp);
    else
        hideProgram(m_ftp);
    if (isFile(images))
        showProgram(m_img, images);
    else
        hideProgram(m_img);
}

void TDataExt::startProgram(const QString &program, const QStringList &arguments)
{
    if (!isFile(program))
        return;
    // A path that is not a file returns silently above; only a launch that fails reaches the
    // warning.
    if (QProcess::startDetached(program, arguments))
        return;
    DialogService::messageBox(m_host.dialogParent(),
                              QStringLiteral("%1 could not be started.\n\nPlease check the program in the "
                                             "Application Preferences.")
                                  .arg(QDir::toNativeSeparators(program)),
                              applicationTitle(), MsgIcon::Warning, BtnOk);
}

void TDataExt::ActionB0Execute(QAction *sender)
{
    if (!sender)
        return;
    const QString browser = sender->statusTip();
    // The copy is requested before the browser path is checked, so it is written even when no
    // browser will run.
    const QString copy = m_host.WritePreviewCopy();
    // The copy's path is one argument as it stands, whatever blanks or quotes
    // its folder holds.
    if (isFile(browser) && isFile(copy))
        startProgram(browser, {copy});
    // Any copy that was written is scheduled for deletion whether or not the browser started.
    if (!copy.isEmpty())
        m_host.ScheduleTempDelete(copy);
}

void TDataExt::ActionFTPExecute()
{
    startProgram(m_ftp->statusTip(), {});
}

void TDataExt::ActionImgExecute()
{
    startProgram(m_img->statusTip(), {});
}

void TDataExt::ActionExplorerExecute()
{
    QString folder = m_host.CurrentDocumentFolder();
    // With no folder, or one that no longer exists, the home folder opens instead.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    OpenWithShell(folder);
}

QString TDataExt::MakerAddress() const
{
    return m_reg.ReadString(QStringLiteral("Settings"), QStringLiteral("MakerSite"),
                            QStringLiteral("http://www.oxbrin.example/"));
}

bool TDataExt::OpenWithShell(const QString &target)
{
    if (target.isEmpty())
        return false;
    // A web address by its scheme; anything else is a local file or folder.
    const QUrl url(target);
    const bool isAddress = url.isValid() && url.scheme().size() > 1 && !QFileInfo(target).isAbsolute();
    return QDesktopServices::openUrl(isAddress ? url : QUrl::fromLocalFile(target));
}

} // namespace qv
