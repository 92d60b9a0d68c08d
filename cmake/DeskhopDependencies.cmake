# libpng with zlib decodes the sprite picture; GoogleTest runs the tests.
if(WIN32)
  # libpng for the Windows target is built by scripts/setup.sh from Debian's
  # source package into DESKHOP_DEPS_PREFIX; zlib comes from libz-mingw-w64-dev.
  set(DESKHOP_DEPS_PREFIX "${CMAKE_SOURCE_DIR}/build/deps/win32" CACHE PATH
      "Where the Windows build of libpng is installed")
  set(ZLIB_USE_STATIC_LIBS ON)
  find_library(ZLIB_LIBRARY NAMES libz.a z REQUIRED)
  find_path(ZLIB_INCLUDE_DIR zlib.h REQUIRED)
  find_library(PNG_STATIC_LIBRARY NAMES libpng16.a libpng.a
               PATHS "${DESKHOP_DEPS_PREFIX}/lib" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_path(PNG_HEADER_DIR png.h PATHS "${DESKHOP_DEPS_PREFIX}/include" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  add_library(deskhop_png INTERFACE)
  target_include_directories(deskhop_png INTERFACE "${PNG_HEADER_DIR}" "${ZLIB_INCLUDE_DIR}")
  target_link_libraries(deskhop_png INTERFACE "${PNG_STATIC_LIBRARY}" "${ZLIB_LIBRARY}")

  # Debian's googletest package ships the sources; build them with the cross compiler.
  set(DESKHOP_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory("${DESKHOP_GTEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  # Its CMake defines the GTest:: aliases itself.
else()
  find_package(PNG REQUIRED)
  find_package(GTest REQUIRED)
  add_library(deskhop_png INTERFACE)
  target_link_libraries(deskhop_png INTERFACE PNG::PNG)
endif()
