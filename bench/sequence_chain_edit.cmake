qv_bench(sequence_chain_edit LINKS QvCutSequenceTestSupport QvTestSupport GTest::gtest)
