# Cross-builds for 64-bit Arm Linux with Debian's aarch64-linux-gnu compiler against the :arm64
# libraries of the build machine (multiarch: headers in /usr/include, libraries in
# /usr/lib/aarch64-linux-gnu). Programs built here, the tests and the build-time packer among them,
# run through qemu-aarch64 with the same libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The :arm64 libraries sit beside the build machine's own in a multiarch root, so the search stays
# in / and the architecture folder picks the right ones. The build machine's programs (pkg-config
# itself) are still found on its PATH.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the Arm libraries' .pc files, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The :arm64 C library puts the Arm loader at /lib/ld-linux-aarch64.so.1, so the emulator needs no
# root of its own. ctest and test discovery run every test program through it; programs that a
# test or a build step starts by path need the kernel to hand Arm programs to the emulator too
# (binfmt_misc, which `./dev test --arm64` sets up).
find_program(HULL_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${HULL_QEMU_AARCH64})
