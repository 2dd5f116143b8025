qv_bench(grid_list_paint LINKS QvUILibUi)
