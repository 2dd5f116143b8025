qv_bench(CutFeatureCorners LINKS QvCutFeature)
