// CPython keeps memory at finalisation on purpose: the embedded interpreters of these tests
// run with leak detection off; AddressSanitizer's other checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
