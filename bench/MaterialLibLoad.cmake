qv_bench(MaterialLibLoad LINKS QvMaterialLib Qv::sqlcipher)
target_compile_definitions(bench_MaterialLibLoad PRIVATE QV_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
