# Cross-building for 64-bit ARM (phones' processors) with Debian's cross
# toolchain (g++-aarch64-linux-gnu) and the target's libraries installed as
# multiarch packages (libsdl2-dev:arm64 and the rest), which live in
# /usr/lib/aarch64-linux-gnu beside the host's. scripts/cross-arm64.sh uses it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "")
# Test discovery and ctest run the target's programs under qemu-user; -L /
# finds the arm64 loader and libraries the multiarch packages installed.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;/)
