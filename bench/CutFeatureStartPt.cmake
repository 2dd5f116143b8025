qv_bench(CutFeatureStartPt LINKS QvCutFeature)
