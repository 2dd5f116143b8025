qv_bench(LoopOffset LINKS QvGeometryFeature PkgConfig::POLYCLIPPING)
