qv_bench(nc_pane_select LINKS QvPostProcessor)
