qv_bench(LoopCache LINKS QvGeometryFeature)
