# Read by CPack as it packages.
#
# Archives whose entries carry the time of the last commit rather than of
# the build, so that two builds of one commit give the same bytes; a time
# given in SOURCE_DATE_EPOCH stands.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_ALGEBRA_PRACTICE_COMMIT_TIME)
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_ALGEBRA_PRACTICE_COMMIT_TIME})
endif()

# dpkg-shlibdeps computes the package's Depends from the libraries the
# program links and the packages that ship them; for a cross build it must
# be told the target, so that it reads the target's own libraries (Debian's
# multiarch packages, libc6:arm64 and the like) with the target's objdump,
# and not this machine's.
if(CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    set(ENV{DEB_HOST_ARCH} ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
endif()
