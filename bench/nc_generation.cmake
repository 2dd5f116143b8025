qv_bench(nc_generation LINKS QvPostProcessor Qv::pybind11embed)
# The sample driver's sources, packed by the benchmark of the sample's generation.
target_compile_definitions(bench_nc_generation PRIVATE QV_SAMPLE_DRIVER_DIR="${CMAKE_SOURCE_DIR}/machinelib/driver/sample")
