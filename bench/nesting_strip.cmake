qv_bench(nesting_strip LINKS QvNesting)
