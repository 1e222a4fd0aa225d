#pragma once
// The environment a test program runs in, set up by the program itself so a
// run by hand behaves as a run under CTest.
#include <string>
#include <vector>

namespace qv::testing {

// Points HOME and the per-user folders (XDG_CONFIG_HOME, XDG_DATA_HOME,
// XDG_CACHE_HOME, XDG_STATE_HOME and XDG_RUNTIME_DIR, 0700) into a scratch
// folder made for this process and removed with this object, so no test
// touches the user's real settings or files, nor meets another run's
// single-instance socket. One lives in each test program's main().
class PrivateUserFolders
{
public:
    PrivateUserFolders();
    ~PrivateUserFolders();
    PrivateUserFolders(const PrivateUserFolders &) = delete;
    PrivateUserFolders &operator=(const PrivateUserFolders &) = delete;

    // The scratch folder; empty when it could not be made.
    const std::string &root() const { return m_root; }

private:
    std::string m_root;
};

// Environment variables changed for a scope: each one touched gets back the
// value it had before (or is unset again) when this object goes, also when a
// failed assertion leaves the test early.
class ScopedEnv
{
public:
    ScopedEnv() = default;
    ScopedEnv(const char *name, const std::string &value) { set(name, value); }
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

    void set(const char *name, const std::string &value);
    void unset(const char *name);

private:
    void remember(const char *name);
    struct Saved
    {
        std::string name;
        bool had;
        std::string value;
    };
    std::vector<Saved> m_saved;
};

// Removes a folder and everything under it, whatever the modes of what it holds.
void removeFolderTree(const std::string &path);

} // namespace qv::testing
