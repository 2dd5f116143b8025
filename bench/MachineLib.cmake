qv_bench(MachineLib LINKS QvMachineLib Qv::sqlcipher)
target_compile_definitions(bench_MachineLib PRIVATE QV_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
