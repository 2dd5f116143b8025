qv_bench(sheet_offset_beside LINKS QvSheet QvCutSequenceTestSupport QvTestSupport GTest::gtest)
