qv_bench(cutnode_bench LINKS QvCutSequenceTestSupport QvTestSupport GTest::gtest)
