#pragma once
// One open document: its text source Src, its own highlighting parser P1 and
// the editor DocEditor that shows the text. Built with the display settings of
// the main window's template editor and a copy of a master parser's rules and
// styles; the editor's events go to the receiver given (the main window).
#include "editor/easyedit.h"
#include "platform/filestamp.h"
#include "platform/sharedtypes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace qv {

class TEasyEditSource;
class TEasyEditEvents;
namespace highlight { class TEasyEditorParser; }

class TFileMod : public QObject
{
    Q_OBJECT
public:
    // templateEditor: the main window's EasyMdi, whose display settings the
    // document editor copies. masterParser: the master parser whose colour
    // mapping, rules and styles P1 copies (may be null: P1 keeps its own).
    // events: receiver of the editor's events (may be null).
    TFileMod(TEasyEdit *templateEditor, highlight::TEasyEditorParser *masterParser,
             TEasyEditEvents *events, QObject *owner = nullptr);
    ~TFileMod() override;

    TEasyEditSource *Src() const { return m_src.get(); }
    highlight::TEasyEditorParser *P1() const { return m_p1.get(); }
    // Owned by the module until given a parent; deleted with the module when
    // it still exists.
    TEasyEdit *DocEditor() const { return m_editor; }

    // The whole tag around the caret, left selected; "" when the caret is in
    // no opening tag (the selection is then as before).
    QString TagAtCaret();
    // The tag's name from a tag text as TagAtCaret returns it.
    static QString TagNameOf(const QString &tag);

    bool IsHtmlDocument() const;
    bool IsCssDocument() const;
    bool IsScriptDocument() const;

    // Copies the master's colour mapping, rules and styles into P1.
    void CopyParserFrom(highlight::TEasyEditorParser *masterParser);

    // The document's file as the program last read, wrote or was told of it;
    // a file that no longer matches was changed by another program. Not set
    // (exists false, tracked false) for a document that never had a file.
    const FileStamp &diskStamp() const { return m_diskStamp; }
    bool diskTracked() const { return m_diskTracked; }
    void setDiskStamp(const FileStamp &stamp)
    {
        m_diskStamp = stamp;
        m_diskTracked = true;
    }

private:
    std::unique_ptr<TEasyEditSource> m_src;
    std::unique_ptr<highlight::TEasyEditorParser> m_p1;
    QPointer<TEasyEdit> m_editor;
    FileStamp m_diskStamp;
    bool m_diskTracked = false;
};

} // namespace qv
