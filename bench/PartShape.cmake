qv_bench(PartShape LINKS QvPart)
