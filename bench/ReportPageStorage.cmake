qv_bench(ReportPageStorage LINKS QvReportTemplate Qv::sqlcipher)
target_compile_definitions(bench_ReportPageStorage PRIVATE QV_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
