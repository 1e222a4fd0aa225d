#pragma once
// The bytes of the three code-template files, kept for the editor's template
// pop-up: read at start-up, read again after every save of the editor
// settings with documents open (the options dialog is the only writer), and
// parsed when the pop-up opens, so a template changed in the options reaches
// the pop-up once the dialog has closed.
#include "settings/codetemplatefile.h"

#include <QByteArray>
#include <array>

namespace qv {

class CodeTemplateStore
{
public:
    // Start-up: each file of dataFolder that exists is read; a kind whose
    // file is missing has no templates.
    void load(const QString &dataFolder);
    // After a save: each file that exists is read again; a kind whose file
    // is missing (or cannot be read) keeps what it had.
    void reload(const QString &dataFolder);
    void clear();

    // Script the script templates, Css the style templates, every other kind
    // the HTML ones.
    QByteArray bytes(DocumentKind kind) const;
    // The templates the pop-up offers; false, with the error, for bytes that
    // are not a template file.
    bool templates(DocumentKind kind, CodeTemplates &out, QString *error = nullptr) const;

private:
    void read(const QString &dataFolder, bool keepMissing);
    std::array<QByteArray, 3> m_bytes;
};

} // namespace qv
