qv_bench(data_center_tree LINKS qvBaseDataUi)
