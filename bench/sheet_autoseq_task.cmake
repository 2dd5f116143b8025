qv_bench(sheet_autoseq_task LINKS QvSheet QvCutSequenceTestSupport QvTestSupport GTest::gtest)
