qv_bench(CutFeatureEndCut LINKS QvCutFeature)
