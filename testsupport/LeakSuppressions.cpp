// The leak checker's suppressions of every test program (linked into each as an object of its
// own, so that no test program lacks them whatever it links). None is a leak of ours:
// fontconfig keeps its configuration for the life of the process (the glyph blocks and report
// texts are rasterised through it); Mesa's software rasteriser does not free the pipeline it
// builds for feedback mode when the context goes; the embedded Python interpreter keeps
// memory past its finalisation on purpose (every test program that links the driver host may
// run a driver script, directly or through a task that makes NC code).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:swrast_dri.so\nleak:libpython3\nleak:pybind11::finalize_interpreter\n";
}
