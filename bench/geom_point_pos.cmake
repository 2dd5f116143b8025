qv_bench(geom_point_pos LINKS QvGeometryBase)
