/*
 * Gives the test program a scratch folder under TMPDIR or /tmp with HOME and the XDG folders
 * pointed into it, and removes that tree again even where tests took rights away; ScopedEnv
 * changes environment variables for a scope and puts each back as it was before its first change.
 */
#include "testenvironment.h"

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::testing {

namespace {

std::string scratchBase()
{
    const char *tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return tmp && *tmp ? tmp : "/tmp";
}

// A test may leave a folder without write or search rights (a read-only
// project, an unreadable folder); as a user other than root the removal
// below would then stop there, so the rights come back first.
int openUp(const char *path, const struct stat *st, int type, FTW *)
{
    if (type == FTW_D || type == FTW_DNR)
        ::chmod(path, (st->st_mode & 07777) | S_IRWXU);
    return 0;
}

int removeEntry(const char *path, const struct stat *, int, FTW *)
{
    std::remove(path);
    return 0;
}

} // namespace

void removeFolderTree(const std::string &path)
{
    if (path.empty())
        return;
    ::chmod(path.c_str(), S_IRWXU);
    // The first walk meets each folder before its contents and opens it, so the second,
    // depth-first walk can list and delete inside; FTW_PHYS keeps both from following links.
    nftw(path.c_str(), openUp, 16, FTW_PHYS);
    nftw(path.c_str(), removeEntry, 16, FTW_PHYS | FTW_DEPTH);
}

PrivateUserFolders::PrivateUserFolders()
{
    std::string pattern = scratchBase() + "/qv-test-XXXXXX";
    // mkdtemp fills in the XXXXXX in place; on failure m_root stays empty, no variable changes and
    // the destructor's removal returns at once.
    if (!::mkdtemp(pattern.data())) {
        std::perror("cannot make the tests' scratch folder");
        return;
    }
    m_root = pattern;
    const struct
    {
        const char *variable;
        const char *folder;
    } folders[] = {{"HOME", "home"},          {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
                   {"XDG_CACHE_HOME", "cache"}, {"XDG_STATE_HOME", "state"},  {"XDG_RUNTIME_DIR", "run"}};
    for (const auto &f : folders) {
        const std::string path = m_root + '/' + f.folder;
        ::mkdir(path.c_str(), 0700);
        ::setenv(f.variable, path.c_str(), 1);
    }
}

PrivateUserFolders::~PrivateUserFolders()
{
    removeFolderTree(m_root);
}

ScopedEnv::~ScopedEnv()
{
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->had)
            ::setenv(it->name.c_str(), it->value.c_str(), 1);
        else
            ::unsetenv(it->name.c_str());
    }
}

void ScopedEnv::remember(const char *name)
{
    // Only the first value is kept, so setting a name twice still restores the one it had before
    // the scope.
    for (const Saved &s : m_saved)
        if (s.name == name)
            return;
    const char *value = std::getenv(name);
    m_saved.push_back({name, value != nullptr, value ? value : ""});
}

void ScopedEnv::set(const char *name, const std::string &value)
{
    remember(name);
    ::setenv(name, value.c_str(), 1);
}

void ScopedEnv::unset(const char *name)
{
    remember(name);
    ::unsetenv(name);
}

} // namespace qv::testing
