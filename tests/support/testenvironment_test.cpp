// The environment every test program starts in, and the guard that puts a
// changed variable back.
#include "testenvironment.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace qv::testing {
namespace {

std::string env(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "(unset)";
}

bool exists(const std::string &path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

void changeThenFail()
{
    ScopedEnv guard("QV_PROBE_SET", "changed");
    guard.set("QV_PROBE_NEW", "made");
    guard.unset("QV_PROBE_UNSET");
    guard.set("QV_PROBE_SET", "changed twice");
    ASSERT_TRUE(false) << "an assertion ends the test here";
}

TEST(ScopedEnv, PutsEveryVariableBackWhenAnAssertionEndsTheTest)
{
    ScopedEnv outer;
    outer.set("QV_PROBE_SET", "before");
    outer.unset("QV_PROBE_NEW");
    outer.set("QV_PROBE_UNSET", "kept");
    EXPECT_FATAL_FAILURE(changeThenFail(), "an assertion ends the test here");
    EXPECT_EQ(env("QV_PROBE_SET"), "before");
    EXPECT_EQ(env("QV_PROBE_NEW"), "(unset)");
    EXPECT_EQ(env("QV_PROBE_UNSET"), "kept");
}

// The folders main() set up: every one of them inside one scratch folder
// that is not the user's, the runtime folder private to the user.
TEST(PrivateUserFolders, PointEveryPerUserFolderIntoTheScratchFolder)
{
    const std::string home = env("HOME");
    const std::string root = home.substr(0, home.rfind('/'));
    ASSERT_NE(home, "(unset)");
    EXPECT_NE(root.find("/qv-test-"), std::string::npos) << home;
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const std::string path = env(name);
        EXPECT_EQ(path.rfind(root + '/', 0), 0u) << name << "=" << path;
        EXPECT_TRUE(exists(path)) << name << "=" << path;
    }
    struct stat st {};
    ASSERT_EQ(::stat(env("XDG_RUNTIME_DIR").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// What a test leaves behind goes with the folders, even a folder it took
// its own rights away from.
TEST(PrivateUserFolders, RemoveEverythingWhenTheyGo)
{
    ScopedEnv keep;
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR"})
        keep.set(name, env(name));
    std::string root;
    {
        const PrivateUserFolders folders;
        root = folders.root();
        ASSERT_FALSE(root.empty());
        EXPECT_EQ(env("HOME"), root + "/home");
        const std::string locked = env("XDG_DATA_HOME") + "/locked";
        ASSERT_EQ(::mkdir(locked.c_str(), 0700), 0);
        std::ofstream(locked + "/left.txt") << "left behind";
        ASSERT_EQ(::chmod(locked.c_str(), 0500), 0);
    }
    EXPECT_FALSE(exists(root)) << root;
}

} // namespace
} // namespace qv::testing
