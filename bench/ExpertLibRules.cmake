qv_bench(ExpertLibRules LINKS QvExpertLib)
target_compile_definitions(bench_ExpertLibRules PRIVATE QV_BENCH_BIN_DIR="${QV_BIN_DIR}")
add_dependencies(bench_ExpertLibRules QvInstallationLayout)
