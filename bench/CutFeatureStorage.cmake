qv_bench(CutFeatureStorage LINKS QvCutFeature Qv::sqlcipher)
target_compile_definitions(bench_CutFeatureStorage PRIVATE QV_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
