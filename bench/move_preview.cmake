qv_bench(move_preview LINKS QvGeometryFeature)
