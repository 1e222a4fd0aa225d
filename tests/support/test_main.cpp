// Shared main() of the tests without widgets.
#include "testprogram.h"

int main(int argc, char **argv)
{
    qv::testing::TestProgram program(argc, argv);
    return program.run();
}
