qv_bench(geom_hull LINKS QvGeometryBase)
