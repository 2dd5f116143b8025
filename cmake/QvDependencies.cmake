# Every outside library of the build, found once and offered as an imported target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)

pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(PYTHON3_EMBED REQUIRED IMPORTED_TARGET python3-embed)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(GDKPIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GL REQUIRED IMPORTED_TARGET gl)
pkg_check_modules(ODBC REQUIRED IMPORTED_TARGET odbc)
# pybind11 is header-only; its CMake package would look for a Python of its own (another one
# found first on PATH may have no library to embed), so Debian's interpreter comes from
# pkg-config python3-embed and pybind11 only gives its headers.
find_path(PYBIND11_INCLUDE_DIR pybind11/embed.h REQUIRED)
add_library(Qv::pybind11embed INTERFACE IMPORTED)
target_include_directories(Qv::pybind11embed SYSTEM INTERFACE ${PYBIND11_INCLUDE_DIR})
target_link_libraries(Qv::pybind11embed INTERFACE PkgConfig::PYTHON3_EMBED)

# zint and dxflib ship no pkg-config file.
find_library(ZINT_LIBRARY zint REQUIRED)
find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
add_library(Qv::zint UNKNOWN IMPORTED)
set_target_properties(Qv::zint PROPERTIES IMPORTED_LOCATION ${ZINT_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${ZINT_INCLUDE_DIR})

find_library(DXFLIB_LIBRARY dxflib REQUIRED)
find_path(DXFLIB_INCLUDE_DIR dl_dxf.h PATH_SUFFIXES dxflib REQUIRED)
add_library(Qv::dxflib UNKNOWN IMPORTED)
set_target_properties(Qv::dxflib PROPERTIES IMPORTED_LOCATION ${DXFLIB_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${DXFLIB_INCLUDE_DIR})

# SQLCipher's encryption API is visible only with SQLITE_HAS_CODEC.
add_library(Qv::sqlcipher INTERFACE IMPORTED)
target_link_libraries(Qv::sqlcipher INTERFACE PkgConfig::SQLCIPHER)
target_compile_definitions(Qv::sqlcipher INTERFACE SQLITE_HAS_CODEC)

set(wxWidgets_CONFIG_OPTIONS --toolkit=gtk3)
find_package(wxWidgets 3.2 REQUIRED COMPONENTS gl aui propgrid ribbon html richtext xrc adv core base)
add_library(Qv::wx INTERFACE IMPORTED)
target_link_libraries(Qv::wx INTERFACE ${wxWidgets_LIBRARIES})
target_include_directories(Qv::wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(Qv::wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(Qv::wx INTERFACE ${wxWidgets_CXX_FLAGS})

if(QV_BUILD_TEST_SUPPORT)
  find_package(GTest REQUIRED)
endif()
if(QV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Debian's own interpreter for test scripts that need Debian's Python packages (openpyxl);
# another python3 found first on PATH may lack them.
find_program(QV_SYSTEM_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
