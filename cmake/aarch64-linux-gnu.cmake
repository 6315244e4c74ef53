# Cross build for 64-bit ARM Linux with Debian's GCC cross compiler
# (g++-aarch64-linux-gnu). The tests run under qemu-user, and so do the
# programs that the end-to-end tests start.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(KESTRAMO_QEMU NAMES qemu-aarch64 qemu-aarch64-static NO_CMAKE_FIND_ROOT_PATH)
if(KESTRAMO_QEMU)
  # No -L: the programs and the tests are linked statically. With a prefix,
  # qemu-user looks every path a system call names up under a lock that a
  # forked child inherits held when another thread was looking one up, and
  # the child hangs before it starts the program (the tests start programs
  # from several threads at once).
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KESTRAMO_QEMU})
endif()
