qv_bench(partlayout_store LINKS QvPartLayoutTestSupport Qv::sqlcipher)
target_compile_definitions(bench_partlayout_store PRIVATE QV_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
