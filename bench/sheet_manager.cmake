qv_bench(sheet_manager LINKS QvSheet QvCutSequenceTestSupport QvTestSupport GTest::gtest Qv::sqlcipher)
