// Shared main() of the tests without widgets: private per-user folders for
// the whole run, then every test.
#include "testenvironment.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const qv::testing::PrivateUserFolders folders;
    return RUN_ALL_TESTS();
}
