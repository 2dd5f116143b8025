qv_bench(PartClone LINKS QvPart)
