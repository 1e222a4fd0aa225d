// The program qvx10.
#include "app/startup.h"

int main(int argc, char **argv)
{
    return qv::runApplication(argc, argv);
}
