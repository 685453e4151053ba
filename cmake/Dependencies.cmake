# Every third-party library comes from Debian's packages (scripts/install-deps).
find_package(Threads REQUIRED)
find_package(pugixml REQUIRED)
find_package(CURL REQUIRED)
find_package(libzip REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# cpp-httplib is header-only; Debian ships no CMake package for it.
add_library(httplib_headers INTERFACE)
target_link_libraries(httplib_headers INTERFACE Threads::Threads)

if(CLIENT_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(CLIENT_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
