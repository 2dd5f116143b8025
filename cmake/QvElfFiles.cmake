# Helpers of the build checks that run as cmake -P scripts over the built binaries.
find_program(READELF readelf REQUIRED)

# The ELF files under the given folders and their subfolders, links left out.
function(qv_elf_files out)
  set(found "")
  foreach(dir ${ARGN})
    file(GLOB_RECURSE files LIST_DIRECTORIES false ${dir}/*)
    foreach(f IN LISTS files)
      if(IS_SYMLINK ${f})
        continue()
      endif()
      file(READ ${f} magic LIMIT 4 HEX)
      if(magic STREQUAL "7f454c46")
        list(APPEND found ${f})
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The dynamic section of an ELF file as readelf -d prints it.
function(qv_needed file out)
  execute_process(COMMAND ${READELF} -d ${file} OUTPUT_VARIABLE dyn ERROR_QUIET)
  set(${out} "${dyn}" PARENT_SCOPE)
endfunction()
