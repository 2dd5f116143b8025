qv_bench(PatternList LINKS QvGeometryFeature)
