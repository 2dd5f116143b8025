qv_bench(PatternLoader LINKS QvGeometryFeature QvDbWrapper qvBaseData)
target_compile_definitions(bench_PatternLoader PRIVATE QV_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
