# Lays out the installation folders in BIN_DIR and copies every default that is missing.
# Run at every build; an existing file is never touched, but for the translation workbook below.
foreach(d Data Data/Part Data/Sheet Data/Task Data/CamLib Data/DbTemplate Option Cache Journal Help Resource)
  file(MAKE_DIRECTORY ${BIN_DIR}/${d})
endforeach()

function(copy_if_missing src dst)
  if(EXISTS ${src} AND NOT EXISTS ${dst})
    get_filename_component(dir ${dst} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${src} ${dst})
  endif()
endfunction()

# Shared databases: the seeded default where there is one, else a copy of the empty template.
set(tpl ${BIN_DIR}/Data/DbTemplate)
foreach(pair "Main;Data/Main.db" "MachineLib;Data/CamLib/MachineLib.db" "ExpertLib;Data/CamLib/ExpertLib.db"
             "MaterialLib;Data/CamLib/MaterialLib.db" "ReportLib;Data/CamLib/ReportLib.db")
  list(GET pair 0 base)
  list(GET pair 1 rel)
  if(EXISTS ${DEFAULTS_DIR}/${base}.db)
    copy_if_missing(${DEFAULTS_DIR}/${base}.db ${BIN_DIR}/${rel})
  else()
    copy_if_missing(${tpl}/${base}Template.db ${BIN_DIR}/${rel})
  endif()
endforeach()

# The sample machine's driver package beside the libraries, for a machine to be given through
# its parameter page (the library holds its own copy inside the sample machine).
copy_if_missing(${DEFAULTS_DIR}/SampleDriver.QVDri ${BIN_DIR}/Data/CamLib/SampleDriver.QVDri)

# The translation workbook made by the build. A user edits it (content translation), so an
# installed one is replaced by a newer default only while it is still the default laid out last
# time, whose hash the folder keeps beside it: new strings and languages reach a tree, a user's
# edits stay.
function(copy_default_unless_edited src dst)
  if(NOT EXISTS ${src})
    return()
  endif()
  get_filename_component(dir ${dst} DIRECTORY)
  get_filename_component(name ${dst} NAME)
  set(stamp ${dir}/.${name}.sha256)
  file(SHA256 ${src} new_hash)
  if(NOT EXISTS ${dst})
    copy_if_missing(${src} ${dst})
    file(WRITE ${stamp} ${new_hash})
    return()
  endif()
  file(SHA256 ${dst} installed_hash)
  if(installed_hash STREQUAL new_hash)
    file(WRITE ${stamp} ${new_hash})
  elseif(EXISTS ${stamp})
    file(READ ${stamp} last_hash)
    if(installed_hash STREQUAL last_hash)
      file(COPY_FILE ${src} ${dst})
      file(WRITE ${stamp} ${new_hash})
    endif()
  endif()
endfunction()
copy_default_unless_edited(${DEFAULTS_DIR}/TranslationLib.xlsx ${BIN_DIR}/Resource/TranslationLib.xlsx)

# Plain default files (options, help lists, the translation workbook, driver samples ...).
file(GLOB_RECURSE files RELATIVE ${FILES_DIR} ${FILES_DIR}/*)
foreach(f IN LISTS files)
  copy_if_missing(${FILES_DIR}/${f} ${BIN_DIR}/${f})
endforeach()
