qv_bench(cutsequence_storage LINKS QvCutSequenceTestSupport QvTestSupport GTest::gtest)
