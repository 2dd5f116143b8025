qv_bench(loop_drawer LINKS QvGeometryFeature)
