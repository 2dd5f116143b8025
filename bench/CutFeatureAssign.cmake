qv_bench(CutFeatureAssign LINKS QvCutFeature)
