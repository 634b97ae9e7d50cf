# Read by CPack as it packages. dpkg-shlibdeps computes the package's
# Depends from the libraries the program links and the packages that ship
# them; for a cross build it must be told the target, so that it reads the
# target's own libraries (Debian's multiarch packages, libc6:arm64 and the
# like) with the target's objdump, and not this machine's.
if(CPACK_ALGEBRA_PRACTICE_DEBIAN_ARCHITECTURE)
    set(ENV{DEB_HOST_ARCH} ${CPACK_ALGEBRA_PRACTICE_DEBIAN_ARCHITECTURE})
endif()
