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

# cpp-httplib: Debian ships it as a compiled library with a pkg-config file
# and no CMake package. Its flags carry the feature macros it was built with,
# which change the layout of its types, so they must come from there.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(httplib_headers INTERFACE)
target_link_libraries(httplib_headers INTERFACE PkgConfig::HTTPLIB Threads::Threads)

if(CLIENT_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(CLIENT_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
