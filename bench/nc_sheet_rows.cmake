qv_bench(nc_sheet_rows LINKS QvPostProcessor QvCutSequenceTestSupport QvTestSupport)
target_sources(bench_nc_sheet_rows PRIVATE ${CMAKE_SOURCE_DIR}/postprocessor/tests/support/SheetNCInput.cpp)
