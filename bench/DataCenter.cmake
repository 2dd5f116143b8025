qv_bench(DataCenter LINKS qvBaseData Qv::sqlcipher)
target_compile_definitions(bench_DataCenter PRIVATE QV_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
