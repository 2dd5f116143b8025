qv_bench(ChainResetSplit LINKS QvCutSequence)
