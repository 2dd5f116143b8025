qv_bench(SameShapeMerge LINKS QvPart)
