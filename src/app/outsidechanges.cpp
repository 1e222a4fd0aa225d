/*
 * Builds the texts of the dialogs about a document's file changed or removed by another program,
 * or left cut off by a save, and shows them through DialogService::messageBox. bothStates sets the
 * disk's current FileStamp beside the one recorded here, and notOffered lists the kept-copy files
 * that are skipped. Each question returns true only for Yes, so closing the box any other way
 * counts as No.
 */
#include "app/outsidechanges.h"

#include "platform/dialogservice.h"

namespace qv {

namespace {

// Shared by every dialog about a changed or removed file; the kept-copy dialogs use the caption
// below.
const QString Caption = QStringLiteral("File Changed on Disk");

const QString KeptCaption = QStringLiteral("Kept Copy Found");

// Lists the disk state first, then the recorded one; when both files exist with equal size and
// modifiedNs, adds the time of changed() so the user still sees when the file was touched.
QString bothStates(const FileStamp &known, const FileStamp &now)
{
    QString states =
        QStringLiteral("On disk now: %1\nWhen last read or saved here: %2").arg(now.describe(), known.describe());
    // Two lines that read alike would leave the user wondering what changed.
    if (now.exists && known.exists && now.size == known.size && now.modifiedNs == known.modifiedNs)
        states += QStringLiteral("\nIts size and time are as before, but it was written to, replaced or given "
                                 "other rights at %1.")
                      .arg(now.changed().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return states;
}

// Puts one path per line after the explanation.
QString notOffered(const QStringList &ignored)
{
    return QStringLiteral("Named like a kept copy, but owned by another user or open to other users' writes, "
                          "so not offered:\n%1")
        .arg(ignored.join(QLatin1Char('\n')));
}

} // namespace

bool askReloadChangedFile(QWidget *parent, const QString &path, const FileStamp &known, const FileStamp &now,
                          bool modified)
{
    // modified picks the wording that warns about losing unsaved changes.
    const QString question =
        modified ? QStringLiteral("Reload the file and lose the unsaved changes made here? No keeps the text in "
                                  "the editor, to be saved over the file.")
                 : QStringLiteral("Reload it? No keeps the text in the editor, to be saved over the file.");
    const QString text = QStringLiteral("The file %1 has been changed by another program.\n\n%2\n\n%3")
                             .arg(path, bothStates(known, now), question);
    // Only BtnYes counts as reload; any other answer keeps the editor's text.
    return DialogService::messageBox(parent, text, Caption, MsgIcon::Question, BtnYes | BtnNo) == BtnYes;
}

void reportRemovedFile(QWidget *parent, const QString &path, const FileStamp &known)
{
    const QString text = QStringLiteral("The file %1 has been deleted or moved by another program.\n\n"
                                        "When last read or saved here: %2\n\n"
                                        "Its text stays in the editor, marked modified; saving writes it again.")
                             .arg(path, known.describe());
    // Only OK is offered and nothing is returned.
    DialogService::messageBox(parent, text, Caption, MsgIcon::Warning, BtnOk);
}

bool confirmWriteOverChangedFile(QWidget *parent, const QString &path, const FileStamp &known,
                                 const FileStamp &now)
{
    // now.exists picks between the changed and the deleted-or-moved wording; both stamps are shown
    // either way.
    const QString what = now.exists ? QStringLiteral("has been changed by another program")
                                    : QStringLiteral("has been deleted or moved by another program");
    const QString text =
        QStringLiteral("The file %1 %2 since it was last read or saved here.\n\n%3\n\nSave the text in the editor "
                       "to it anyway? No leaves the file as it is.")
            .arg(path, what, bothStates(known, now));
    return DialogService::messageBox(parent, text, Caption, MsgIcon::Warning, BtnYes | BtnNo) == BtnYes;
}

bool askRestoreKeptCopy(QWidget *parent, const QString &path, const QString &copy, const QDateTime &time,
                        const QStringList &ignored)
{
    QString text =
        QStringLiteral("A save of %1 was cut off, so the file may hold only part of its text.\n\n"
                       "The text it had before that save was kept in %2 (%3).\n\n"
                       "Open the kept text instead? It is shown as a modified document; saving it writes it back.")
            .arg(path, copy, time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // The list of skipped copies is added only when there is one.
    if (!ignored.isEmpty())
        text += QStringLiteral("\n\n") + notOffered(ignored);
    return DialogService::messageBox(parent, text, KeptCaption, MsgIcon::Question, BtnYes | BtnNo) == BtnYes;
}

void reportIgnoredKeptCopies(QWidget *parent, const QString &path, const QStringList &ignored)
{
    // Nothing is offered here, so no answer is returned.
    const QString text = QStringLiteral("Beside %1 lies a file named like the text a cut-off save keeps. It is left "
                                        "as it is; the page is opened as it stands.\n\n%2")
                             .arg(path, notOffered(ignored));
    DialogService::messageBox(parent, text, KeptCaption, MsgIcon::Warning, BtnOk);
}

} // namespace qv
