# QvDbWrapper needs SQLCipher's library, and no library, program or test binary of ours
# needs plain libsqlite3: the two would share one set of sqlite3_* names.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/QvElfFiles.cmake)

qv_needed(${BIN_DIR}/libQvDbWrapper.so wrapper)
if(NOT wrapper MATCHES "\\[libsqlcipher\\.so\\.0\\]")
  message(FATAL_ERROR "libQvDbWrapper.so does not need libsqlcipher.so.0")
endif()

qv_elf_files(files ${BIN_DIR} ${TEST_DIR} ${TOOLS_DIR} ${BENCH_DIR})
foreach(f IN LISTS files)
  qv_needed(${f} dyn)
  if(dyn MATCHES "\\[libsqlite3\\.so\\.0\\]")
    message(FATAL_ERROR "${f} needs libsqlite3.so.0")
  endif()
endforeach()
list(LENGTH files checked)
message(STATUS "${checked} binaries checked")
