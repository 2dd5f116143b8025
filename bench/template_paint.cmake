qv_bench(template_paint LINKS QvReportTemplate)
