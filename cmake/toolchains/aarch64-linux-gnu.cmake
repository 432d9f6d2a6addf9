# Cross-builds for 64-bit ARM Linux with Debian's cross compiler; the arm64 libraries come from
# multiarch (scripts/deps arm) and the programs run under user-mode emulation, so tests work here.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Tests run on the arm64 multiarch loader, libc and libstdc++ (/lib/ld-linux-aarch64.so.1). No -L
# prefix to the cross root: its loader would then pair with the multiarch libc from the host's
# loader cache, two builds that hang in fork and thread start.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)

# Libraries and packages from the cross root, then the host's folders, where the library architecture
# above picks the arm64 multiarch ones (lib/aarch64-linux-gnu); build programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
