qv_bench(geom_polygon_ops LINKS QvGeometryBase PkgConfig::POLYCLIPPING GEOS::geos_c)
