qv_bench(curve_drawer LINKS QvGeometryBase)
