#pragma once
// What the tests of safe writes share: a folder of their own, the user's
// rights answered as for an ordinary user (the tests run as root), and every
// seam put back however a test ends.
#include "platform/safefile.h"
#include "platform/useraccess.h"
#include "testfiles.h"
#include "writeseams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv::testing {

inline struct stat statOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

inline QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class SafeFileFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        g_denied.clear();
        g_writtenFiles.clear();
        m_umask = ::umask(022);
    }
    void TearDown() override
    {
        useraccess_seam::setAccessCheck(nullptr);
        safefile_seams::setChangeOwner(nullptr);
        safefile_seams::setAfterWrite(nullptr);
        safefile_seams::setBeforeCommit(nullptr);
        safefile_seams::setAfterRename(nullptr);
        safefile_seams::setWrite(nullptr);
        ::umask(m_umask);
    }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    // The folder, as the user may not write it.
    void denyFolder()
    {
        g_denied << QFile::encodeName(dir.path());
        useraccess_seam::setAccessCheck(deniedAccess);
    }
    // A process id that no longer runs: a child that has been reaped.
    static pid_t deadPid()
    {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }

    QTemporaryDir dir;
    mode_t m_umask = 022;
};

} // namespace qv::testing
