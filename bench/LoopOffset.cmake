qv_bench(LoopOffset LINKS QvGeometryFeature PkgConfig::POLYCLIPPING GEOS::geos_c)
