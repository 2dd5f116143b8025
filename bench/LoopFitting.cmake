qv_bench(LoopFitting LINKS QvGeometryFeature)
