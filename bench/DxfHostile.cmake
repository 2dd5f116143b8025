qv_bench(DxfHostile LINKS QvDxfDwg QvOption QvGeometryFeature)
target_compile_definitions(bench_DxfHostile PRIVATE QV_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
