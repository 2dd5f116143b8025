qv_bench(LeadInterference LINKS QvCutFeature PkgConfig::POLYCLIPPING)
