#pragma once
// The master tables of the sample world on the stand-in server: "model/List"
// is a plain fixture file, and this rule answers "model/Detail?key=K" with
// game/model/Detail/K.xml under the fixture root (404 for a key without a
// file or with characters other than letters, digits and "_").

#include <filesystem>
#include <string>
#include <vector>

#include "testing/StandInServer.h"

namespace testkit {

void serveMasterTables(StandInServer& server,
                       std::filesystem::path fixtureRoot = StandInServer::defaultFixtureRoot());

// The folder of the table texts under a fixture root.
std::filesystem::path masterTableFolder(
    const std::filesystem::path& fixtureRoot = StandInServer::defaultFixtureRoot());

}  // namespace testkit
