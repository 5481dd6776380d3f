# Fails with the way to make it when the Debian package is missing. Input: PACKAGE (its path).
if(NOT EXISTS "${PACKAGE}")
  message(FATAL_ERROR "No package at ${PACKAGE}: build it with `make package`.")
endif()
