# Read by cpack before it makes a package (CPACK_PROJECT_CONFIG_FILE, desktop/CMakeLists.txt):
# the Debian package is made only by a build that has a real maintainer and Debian's flags.
if(CPACK_GENERATOR STREQUAL "DEB")
  if(NOT CPACK_DEBIAN_PACKAGE_MAINTAINER)
    message(FATAL_ERROR
      "The Debian package needs a maintainer: configure the build with "
      "-DTESSARO_MAINTAINER=\"Name <address>\" (a real person or team; the package's Maintainer "
      "field and the changelog's trailer), then run cpack again.")
  endif()
  if(NOT CPACK_TESSARO_DEBIAN_FLAGS)
    message(FATAL_ERROR
      "The Debian package is built with Debian's compiler and linker flags: configure the build "
      "with -DTESSARO_DEBIAN_FLAGS=ON, build it again, then run cpack.")
  endif()
endif()
