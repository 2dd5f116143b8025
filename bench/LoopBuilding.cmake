qv_bench(LoopBuilding LINKS QvGeometryFeature)
