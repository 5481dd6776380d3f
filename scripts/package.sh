#!/usr/bin/env bash
# Builds the Debian package quorvel-crm_<version>_<arch>.deb in a release build of its own
# (default build/release): the product only (no tests, no benchmarks), -O2 and NDEBUG, with
# Debian's hardening flags; CPack strips the program. The built interface must exist in the
# folder given second (default build/ui; `make package` builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
release=${1:-build/release}
ui=${2:-build/ui}
jobs=${JOBS:-$(nproc)}

# Debian's flags for packages (stack protector, fortified functions, PIE, full RELRO)
# without its -g and -O2: no debug symbols ship, and the optimisation level is set below.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CFLAGS_MAINT_STRIP="-g -O2" DEB_CXXFLAGS_MAINT_STRIP="-g -O2"
cppflags=$(dpkg-buildflags --get CPPFLAGS)

cmake -S . -B "$release" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS="$cppflags $(dpkg-buildflags --get CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$cppflags $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=OFF -DQUORVEL_UI_DIST="$(realpath "$ui")"
cmake --build "$release" -j "$jobs" --target package
