qv_bench(ArrayPreview LINKS QvGeometryFeature)
