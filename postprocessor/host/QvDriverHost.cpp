// The driver host: the process that runs a machine's driver for NC generation
// (postprocessor/DriverHost.h).
#include "postprocessor/DriverHost.h"

// The interpreter keeps memory for the process's life on purpose, and the host ends by _exit
// or a signal: a leak report would tell nothing.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) { return Quorvant::DriverHost::Main(argc, argv); }
