qv_bench(cut_feature_drawer LINKS QvCutFeature)
