qv_bench(sequence_pane LINKS QvCutSequence)
