qv_bench(geom_chaining LINKS QvGeometryBase)
