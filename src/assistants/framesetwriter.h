#pragma once
// Carries out the frameset wizard's file plan on disk: all of it or nothing.
#include "assistants/generators/framesetgen.h"

#include <QString>

namespace qv::assistants {

struct FramesetWriteResult
{
    bool Ok = true;
    // On failure: the file that could not be put in place, and why.
    QString FailedFile;
    QString Error;
};

// The plan's question about paths, answered from the disk.
bool pathExistsOnDisk(const QString &path);

// Writes and copies the plan's files in order, each created whole and never
// through a link (platform/newfiles.h). A target that may not be replaced and
// exists by now (a link too) is left alone; the frameset page may replace a
// file but not a link. When one fails, the files this call created are
// removed again, so the disk is as before; the only file a plan may replace
// comes last, so a failure never costs a replaced file. Opening the files is
// the caller's.
FramesetWriteResult WriteFramesetPlan(const FramesetPlan &plan);

} // namespace qv::assistants
