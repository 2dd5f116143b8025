qv_bench(EditCommands LINKS QvGeometryFeature)
