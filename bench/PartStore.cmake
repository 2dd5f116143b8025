qv_bench(PartStore LINKS QvPart Qv::sqlcipher)
target_compile_definitions(bench_PartStore PRIVATE QV_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
