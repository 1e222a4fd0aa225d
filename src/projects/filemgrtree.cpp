// TFileMgr: filling the project tree and opening its entries.
#include "projects/tfilemgr.h"

#include "platform/dialogservice.h"
#include "projects/projecthost.h"
#include "projects/projectpaths.h"
#include "projects/projecttree.h"
#include "projects/runnablefile.h"

#include <QFileInfo>
#include <QStringList>

namespace qv {

using namespace projects;

void TFileMgr::FillProjectTree(ProjectTree *tree)
{
    if (!ProjectOpen() || !tree)
        return;
    tree->fill(m_project);
}

void TFileMgr::OpenProjectItem(const QString &entry)
{
    const QString path = m_project.pathOfEntry(entry);
    static const QStringList textFiles = {
        QStringLiteral(".html"), QStringLiteral(".htm"), QStringLiteral(".xhtml"),
        QStringLiteral(".shtml"), QStringLiteral(".asp"), QStringLiteral(".js"),
        QStringLiteral(".css"), QStringLiteral(".pl"), QStringLiteral(".txt")};
    if (textFiles.contains(lowerExtension(path))) {
        if (m_main)
            m_main->OpenDocument(path);
        return;
    }
    if (!QFileInfo(path).isFile())
        return;
    // A program or script handed to the desktop's opener would run; the user
    // sees what it is first (where the entry really leads, links and ".."
    // resolved) and may read it as text instead.
    if (isRunnableFile(path)) {
        const int answer = DialogService::messageBox(
            dialogParent(),
            QStringLiteral("%1\n\nThis file is a program or script and would run if opened. "
                           "Open it in the editor as text instead?")
                .arg(QFileInfo(path).canonicalFilePath()),
            QStringLiteral("Open Project File"), MsgIcon::Question, BtnYes | BtnNo);
        if (answer == BtnYes && m_main)
            m_main->OpenDocument(path);
        return;
    }
    if (m_shellOpen)
        m_shellOpen(path);
}

} // namespace qv
