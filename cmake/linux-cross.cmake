# Cross-compiles for another Linux processor with Debian's cross compilers;
# included by the toolchain file of each target, which names it first:
# CROSS_TRIPLET (the compilers' prefix), CMAKE_SYSTEM_PROCESSOR, the Debian
# architecture of its package and the qemu-user program that runs it here.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)

# The target's own libraries, from Debian's cross packages, and nothing of
# this machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CROSS_QEMU} -L /usr/${CROSS_TRIPLET})
set(ALGEBRA_PRACTICE_DEBIAN_ARCHITECTURE ${CROSS_DEBIAN_ARCHITECTURE})
