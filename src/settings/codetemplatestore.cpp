/*
 * Keeps the three code-template files of a data folder as raw bytes, one slot per kind, and parses
 * a slot only when its templates are asked for. load and reload share read. They differ only in
 * whether a file that cannot be opened empties its slot or leaves the earlier bytes in place.
 */
#include "settings/codetemplatestore.h"

#include "platform/datafiles.h"

#include <QFile>

namespace qv {

namespace {

const DocumentKind kKinds[] = {DocumentKind::Html, DocumentKind::Script, DocumentKind::Css};

std::size_t slotOf(DocumentKind kind)
{
    // Script and Css index by their own enumerator value; any other kind shares slot 0 with Html.
    return kind == DocumentKind::Script || kind == DocumentKind::Css ? std::size_t(kind) : 0;
}

} // namespace

void CodeTemplateStore::load(const QString &dataFolder)
{
    read(dataFolder, false);
}

void CodeTemplateStore::reload(const QString &dataFolder)
{
    read(dataFolder, true);
}

void CodeTemplateStore::read(const QString &dataFolder, bool keepMissing)
{
    for (DocumentKind kind : kKinds) {
        QFile file(dataFolder + codeTemplateFileName(kind));
        QByteArray &bytes = m_bytes[slotOf(kind)];
        // A file far too large for templates is skipped, as a missing one.
        if (dataFileTooLarge(file.fileName())) {
            bytes.clear();
        } else if (file.open(QIODevice::ReadOnly)) {
            bytes = readDataFile(file);
            if (bytes.size() > MaxDataFileBytes) // grew past the bound since it was checked
                bytes.clear();
        } else if (!keepMissing) {
            bytes.clear();
        }
    }
}

void CodeTemplateStore::clear()
{
    for (QByteArray &bytes : m_bytes)
        bytes.clear();
}

QByteArray CodeTemplateStore::bytes(DocumentKind kind) const
{
    return m_bytes[slotOf(kind)];
}

bool CodeTemplateStore::templates(DocumentKind kind, CodeTemplates &out, QString *error) const
{
    const QByteArray &bytes = m_bytes[slotOf(kind)];
    // Empty bytes come from a missing, oversized or unreadable file. They count as success with no
    // templates, so the pop-up gets an empty list instead of an error.
    if (bytes.isEmpty()) {
        out.clear();
        return true;
    }
    return readCodeTemplates(bytes, out, error);
}

} // namespace qv
