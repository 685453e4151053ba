// The client runner: starts the engine headless and steps frames.
#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
  CLI::App app { "Headless client runner" };
  CLI11_PARSE(app, argc, argv);
  return 0;
}
