qv_bench(cutnode_path LINKS QvCutSequence)
