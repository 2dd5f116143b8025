qv_bench(MatSizeImport LINKS QvKnowledgeBaseViews QvTestSupport GTest::gtest Qv::dxflib)
target_include_directories(bench_MatSizeImport PRIVATE ${CMAKE_SOURCE_DIR}/apps/knowledgebase)
