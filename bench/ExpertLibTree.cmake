qv_bench(ExpertLibTree LINKS QvExpertLib)
target_compile_definitions(bench_ExpertLibTree PRIVATE QV_BENCH_BIN_DIR="${QV_BIN_DIR}")
add_dependencies(bench_ExpertLibTree QvInstallationLayout)
