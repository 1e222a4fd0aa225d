#pragma once
// The questions asked when a document's file was changed or removed by
// another program since the program last read or wrote it. Each names the
// file and shows both states (time and size), so the user can tell which text
// is which. They go through DialogService.
#include "platform/filestamp.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace qv {

// A document whose file changed on disk: Yes reloads the file (a modified
// document loses its changes), No keeps the text in the editor.
bool askReloadChangedFile(QWidget *parent, const QString &path, const FileStamp &known, const FileStamp &now,
                          bool modified);
// The file is gone; its text stays in the editor, marked modified.
void reportRemovedFile(QWidget *parent, const QString &path, const FileStamp &known);
// Just before a save: the file changed (or went) since it was read or written
// here. True when the user chooses to write the editor's text over it.
bool confirmWriteOverChangedFile(QWidget *parent, const QString &path, const FileStamp &known,
                                 const FileStamp &now);
// Opening a file whose in-place save was cut off: true when the user takes
// the kept copy's text. ignored: files named like kept copies that are not
// offered, since another user owns them or may write them.
bool askRestoreKeptCopy(QWidget *parent, const QString &path, const QString &copy, const QDateTime &time,
                        const QStringList &ignored = {});
// Only such files were found: the user learns of them, and nothing is offered.
void reportIgnoredKeptCopies(QWidget *parent, const QString &path, const QStringList &ignored);

} // namespace qv
