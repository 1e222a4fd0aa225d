#include "assistants/framesetwriter.h"

#include "platform/newfiles.h"
#include "platform/regularfile.h"

namespace qv::assistants {

bool pathExistsOnDisk(const QString &path)
{
    // A link that leads nowhere holds its name too: writing there would
    // create a file wherever it points.
    return nameTaken(path);
}

FramesetWriteResult WriteFramesetPlan(const FramesetPlan &plan)
{
    NewFiles run;
    for (const PlannedFile &file : plan.Files) {
        // Planned as absent, but something took the name since: keep it.
        if (!file.ReplaceExisting && pathExistsOnDisk(file.Path))
            continue;
        QString error;
        QByteArray bytes = file.Text.toUtf8();
        if (!file.CopyFrom.isEmpty()) {
            QString why;
            if (!readRegularFile(file.CopyFrom, &bytes, &why)) {
                run.rollBack();
                return {false, file.Path, QStringLiteral("Cannot read %1: %2").arg(file.CopyFrom, why)};
            }
        }
        const bool ok = file.ReplaceExisting ? run.put(file.Path, bytes, &error) : run.create(file.Path, bytes, &error);
        if (!ok) {
            run.rollBack();
            return {false, file.Path, error};
        }
    }
    return {};
}

} // namespace qv::assistants
