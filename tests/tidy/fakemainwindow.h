/*
 * Lets code that needs main-window services run against plain strings. setCurrent seeds a text and
 * its encoding under a name and selects it, and OpenDocument selects a seeded name or loads a file
 * from disk. Text, encoding, folder and selections all follow the current name. Requests to open,
 * show or hide results, update actions and select end up in public fields, while the other
 * services do nothing or return fixed values.
 */
#pragma once
// A main window for the Tidy and results-pane tests: documents are texts kept
// by name, "opening" one makes it current, and every request is recorded.
#include "platform/mainwindowservices.h"

#include <QFileInfo>
#include <QMap>

// A selection held as an absolute offset into the named document, converted from line and column.
struct FakeSelection
{
    QString document;
    int start = 0;
    int length = 0;
};

class FakeMainWindow : public qv::MainWindowServices
{
public:
    QMap<QString, QString> documents;   // name -> text
    QMap<QString, qv::TextEncoding> encodings;
    // Empty means no document is open.
    QString current;
    QStringList opened;                 // every OpenDocument asked
    QList<int> shownPages;
    int hidden = 0;
    int actionUpdates = 0;
    QList<FakeSelection> selections;

    // Overwrites the text and encoding when the name is already known.
    void setCurrent(const QString &name, const QString &text, qv::TextEncoding encoding = qv::TextEncoding::Utf8)
    {
        documents[name] = text;
        encodings[name] = encoding;
        current = name;
    }

    QWidget *dialogParent() override { return nullptr; }
    QString DataFolder() override { return QString(); }
    QString CurrentDocumentFolder() override { return QFileInfo(current).absolutePath() + '/'; }
    QString CurrentDocumentName() override { return current; }
    bool HasDocument() override { return !current.isEmpty(); }
    void InsertAtSelection(const QString &) override {}
    void InsertKeepCaret(const QString &) override {}
    int IndentColumn() override { return 0; }
    QString IndentString() override { return QString(); }
    int BlockIndentSize() override { return 4; }
    bool UseWrappedOutput() override { return true; }
    bool UseXhtmlEnds() override { return true; }
    void ShowResults(int page) override { shownPages << page; }
    void HideResults() override { ++hidden; }
    qv::FileDialogKind SaveFilterIndex() override { return qv::FileDialogKind::Any; }
    void UpdateActionStates() override { ++actionUpdates; }

    // Opens a known document, or a file that exists on disk (read as its text).
    bool OpenDocument(const QString &fileName) override
    {
        opened << fileName;
        // A seeded name never touches the disk, so tests can use made-up names. The name is logged
        // in opened even when the open fails.
        if (!documents.contains(fileName)) {
            QFile file(fileName);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            // The file is read as UTF-8, and with no entry in encodings the document reports
            // UTF-8.
            documents[fileName] = QString::fromUtf8(file.readAll());
        }
        current = fileName;
        return true;
    }

    QString CurrentDocumentText() override { return documents.value(current); }
    qv::TextEncoding CurrentDocumentEncoding() override { return encodings.value(current, qv::TextEncoding::Utf8); }

    bool SelectInCurrentEditor(int line, int column, int length) override
    {
        if (current.isEmpty() || line < 0 || column < 0)
            return false;
        const QStringList lines = documents.value(current).split('\n');
        // A column equal to the line's length, that is the caret at its end, is accepted. The
        // length argument is not checked.
        if (line >= lines.size() || column > lines[line].size())
            return false;
        int start = 0;
        for (int i = 0; i < line; ++i)
            start += lines[i].size() + 1;
        selections << FakeSelection{current, start + column, length};
        return true;
    }
};
