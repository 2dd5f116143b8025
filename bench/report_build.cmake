qv_bench(report_build LINKS QvReportPrinter)
