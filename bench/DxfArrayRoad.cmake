qv_bench(DxfArrayRoad LINKS QvPart QvDxfDwg QvOption QvGeometryFeature qvBaseData Qv::dxflib)
target_compile_definitions(bench_DxfArrayRoad PRIVATE QV_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
