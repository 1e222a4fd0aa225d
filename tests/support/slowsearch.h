#pragma once
// A find in files that takes long enough to be stopped: files of lines on
// which the pattern below costs the matcher its whole step limit (the
// matcher's memory of failed places switched off), each line given up on
// after a millisecond or so. A line holding "x" matches at once.
#include "search/findinfiles.h"

#include <QDir>
#include <QFile>

namespace qv::testing {

inline const char *const SlowPattern = "x|a*a*a*a*a*a*aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab";

// count files f000.txt, f001.txt, ... of forty such lines each, in folder;
// false when one could not be written.
inline bool writeSlowFiles(const QString &folder, int count)
{
    QByteArray costly;
    for (int i = 0; i < 40; ++i)
        costly += QByteArray(50, 'a') + "b\n";
    bool written = true;
    for (int i = 0; i < count; ++i) {
        QFile file(QDir(folder).filePath(QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0'))));
        written = file.open(QIODevice::WriteOnly) && file.write(costly) == costly.size() && written;
    }
    return written;
}

inline search::TFindInFilesCallbacks slowEngineOptions()
{
    search::TFindInFilesCallbacks options;
    options.Control.StepLimit = 200000;
    options.Control.MemoMode = highlight::TEasyMemoMode::Never;
    return options;
}

} // namespace qv::testing
