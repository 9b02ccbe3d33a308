# Compiler settings shared by every target of the project.
add_compile_options(-Wall -Wextra -ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports std::string's own inserts as overlapping copies, and inserts into a reserved
  # std::vector as overflowing it, at -O3 (false positives).
  add_compile_options(-Wno-restrict -Wno-stringop-overflow)
endif()
if(HULL_WERROR)
  add_compile_options(-Werror)
endif()
if(HULL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(HULL_FUZZ)
  # The library and readers carry coverage hooks; only the fuzz programs link the fuzzer's main.
  # Clang 14 can't emit coroutines with both coverage hooks and the function-type check.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  # Clang warns of things gcc does not; warnings as errors are the gcc builds' check.
  add_compile_options(-Wno-error)
  add_link_options(-fsanitize=address,undefined)
endif()
if(HULL_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
find_program(HULL_CCACHE ccache)
if(HULL_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${HULL_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${HULL_CCACHE})
endif()
find_program(HULL_MOLD mold)
# A cross compiler looks for a linker under its own target prefix, which mold doesn't install.
if(HULL_MOLD AND NOT CMAKE_CROSSCOMPILING)
  add_link_options(-fuse-ld=mold)
endif()
