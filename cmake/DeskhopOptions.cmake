# Compiler settings shared by every target of the tree.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

if(WIN32)
  # Windows 7 is the oldest system the program supports.
  add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)
  # Static runtime: the .exe needs no DLL beyond the system's.
  add_link_options(-static -static-libgcc -static-libstdc++)
  # Unused code of the static runtime stays out of the image.
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
  # __FILE__ names a file from the top of the tree: no path of the build
  # machine reaches the image.
  add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
  # Protections for an image that runs elevated.
  add_link_options(-Wl,--dynamicbase -Wl,--nxcompat)
else()
  option(DESKHOP_FUZZ "Build the libFuzzer targets (clang, with DESKHOP_SANITIZE off)" OFF)
  option(DESKHOP_SANITIZE "Build native code with ASan and UBSan" ON)
  if(DESKHOP_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()
