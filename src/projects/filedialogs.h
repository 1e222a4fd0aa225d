#pragma once
// The filters of the file prompts and the two dialogs that serve them all.
// Each dialog is one object whose properties persist between uses: a use sets
// only what it needs, and the file name and filter choice are taken over only
// when the user confirms with OK, so a use that keeps the name starts with the
// file chosen last.
#include "platform/dialogservice.h"

#include <QString>
#include <functional>

namespace qv::projects {

namespace filters {
extern const QString HtmlOpen;
extern const QString HtmlSave;
extern const QString AllFiles;
extern const QString Script;
extern const QString StyleSheet;
extern const QString Cgi;
extern const QString Project;
// The main window's own save dialog for untitled documents (Save All).
extern const QString TextFiles;
} // namespace filters

// Number of description|pattern pairs of a filter.
int filterChoiceCount(const QString &filter);

// Shows one open (save = false) or save dialog.
using FileDialogRunner = std::function<FileDialogResult(bool save, const FileDialogRequest &request)>;

class KeptFileDialog
{
public:
    explicit KeptFileDialog(bool save) : m_save(save) {}

    // The properties the next run shows; a use changes what it sets.
    FileDialogRequest &properties() { return m_request; }
    const FileDialogRequest &properties() const { return m_request; }

    // The chosen file after OK, "" after cancel.
    QString run(const FileDialogRunner &runner);

private:
    bool m_save;
    FileDialogRequest m_request;
};

} // namespace qv::projects
