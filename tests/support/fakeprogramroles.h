#pragma once
// The window as the external programs module and the preferences see it:
// preview copies written into a folder of the test's choosing, the deletions
// asked for recorded, and the program-wide output options as plain values.
#include "settings/externalprogramshost.h"
#include "settings/globaloutputoptions.h"

#include <QFile>
#include <QStringList>

namespace qv::testing {

class FakeExternalProgramsHost : public ExternalProgramsHost
{
public:
    QString WritePreviewCopy() override
    {
        ++copiesWritten;
        if (copyFolder.isEmpty())
            return QString();
        const QString path = copyFolder + QLatin1String("/brz1234.html");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("<p>preview</p>\n");
        return path;
    }
    void ScheduleTempDelete(const QString &path) override { deletions << path; }
    QString CurrentDocumentFolder() override { return documentFolder; }
    QWidget *dialogParent() override { return nullptr; }

    QString copyFolder; // empty: no copy is written
    QString documentFolder;
    int copiesWritten = 0;
    QStringList deletions;
};

class FakeOutputOptions : public GlobalOutputOptions
{
public:
    bool GlobalWrapped() override { return wrapped; }
    bool GlobalXhtmlEnds() override { return xhtml; }
    void SetGlobalOutputOptions(bool w, bool x) override
    {
        wrapped = w;
        xhtml = x;
        ++sets;
    }

    bool wrapped = true;
    bool xhtml = true;
    int sets = 0;
};

} // namespace qv::testing
