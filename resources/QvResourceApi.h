#pragma once
// The C interface that the resource library exports. Programs load the library by name
// with dlopen and look these functions up; nothing links against it.

extern "C" {
// The version of the resource module, "7.3.1.0".
const char* QvResourceVersion();
}
