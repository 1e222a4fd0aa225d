#include "assistants/framesetwriter.h"

#include "platform/safefile.h"

#include <QFile>
#include <QFileInfo>

namespace qv::assistants {

bool pathExistsOnDisk(const QString &path)
{
    return QFileInfo::exists(path);
}

FramesetWriteResult WriteFramesetPlan(const FramesetPlan &plan)
{
    QStringList created;
    for (const PlannedFile &file : plan.Files) {
        const bool existed = pathExistsOnDisk(file.Path);
        // Planned as absent, but something took the name since: keep it.
        if (existed && !file.ReplaceExisting)
            continue;
        QString error;
        const bool ok = file.CopyFrom.isEmpty() ? writeFileAtomic(file.Path, file.Text.toUtf8(), &error)
                                                : copyFileAtomic(file.CopyFrom, file.Path, &error);
        if (!ok) {
            for (auto it = created.crbegin(); it != created.crend(); ++it)
                QFile::remove(*it);
            return {false, file.Path, error};
        }
        if (!existed)
            created.append(file.Path);
    }
    return {};
}

} // namespace qv::assistants
