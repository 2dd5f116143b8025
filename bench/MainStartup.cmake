qv_bench(MainStartup LINKS QvMainAppUi)
target_compile_definitions(bench_MainStartup PRIVATE QV_BENCH_BIN_DIR="${QV_BIN_DIR}")
add_dependencies(bench_MainStartup QvInstallationLayout QvResource)
# The program loads the resource library from its own folder.
add_custom_command(TARGET bench_MainStartup POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:QvResource> $<TARGET_FILE_DIR:bench_MainStartup>)
