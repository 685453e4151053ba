#pragma once
// The testing folder (the stand-in server's fixtures, the tool's sample
// set): the source tree's, unless a tool installed elsewhere names its own.

#include <filesystem>

namespace testkit {

std::filesystem::path testingFolder();
void setTestingFolder(std::filesystem::path folder);

}  // namespace testkit
