qv_bench(report_draw LINKS QvReportPrinter)
