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
# Drawing (engine/render): SDL2 for the raster and the window, FreeType and
# HarfBuzz for text, and a Korean-capable font from fonts-nanum.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
set(CLIENT_DEFAULT_FONT /usr/share/fonts/truetype/nanum/NanumGothic.ttf CACHE FILEPATH
  "The font the renderer draws and measures interface text with")
if(NOT EXISTS ${CLIENT_DEFAULT_FONT})
  message(FATAL_ERROR "font ${CLIENT_DEFAULT_FONT} not found (scripts/install-deps installs fonts-nanum)")
endif()

if(CLIENT_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(CLIENT_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
