qv_bench(RandomGen LINKS QvUtility)
