#pragma once
// What the external programs module (TDataExt) asks of the main window.
#include <QString>

class QWidget;

namespace qv {

class ExternalProgramsHost
{
public:
    virtual ~ExternalProgramsHost() = default;
    // Writes a temporary copy of the current document for a browser and
    // returns its full path; empty when none could be written.
    virtual QString WritePreviewCopy() = 0;
    // Deletes a preview copy once the browser has had time to read it.
    virtual void ScheduleTempDelete(const QString &path) = 0;
    // The current document's folder with its trailing separator; empty for an
    // untitled document or when none is open.
    virtual QString CurrentDocumentFolder() = 0;
    // The window that owns the module's messages.
    virtual QWidget *dialogParent() = 0;
};

} // namespace qv
