#pragma once
// The entry point's work: single instance, splash, long-lived modules, message loop.
namespace qv {
int runApplication(int argc, char **argv);
}
