qv_bench(useless_regions LINKS QvSheet QvCutSequenceTestSupport QvTestSupport GTest::gtest)
