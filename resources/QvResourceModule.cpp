// The resource module's one entry point. The tables behind it are filled by the
// resource sources of this folder.
#include "resources/QvResourceApi.h"

extern "C" __attribute__((visibility("default"))) const char* QvResourceVersion()
{
    return "7.3.1.0";
}
