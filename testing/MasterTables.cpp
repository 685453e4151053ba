/*
 * Answers detail requests for one table from the XML file named by the request's key, read from
 * disk afresh for each request; a key that fails the name test or has no file gets a 404.
 */
#include "testing/MasterTables.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace testkit {

namespace {

// With no dot or slash allowed, a key cannot name a path outside the folder.
bool isTableKey(const std::string& key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

std::filesystem::path masterTableFolder(const std::filesystem::path& fixtureRoot) {
  return fixtureRoot / "game" / "model" / "Detail";
}

void serveMasterTables(StandInServer& server, std::filesystem::path fixtureRoot) {
  // The rule keeps its own copy of this path, since it runs after this call returns.
  const std::filesystem::path folder = masterTableFolder(fixtureRoot);
  server.setRule("model/Detail",
                 [folder](const StandInRequest& req) -> std::optional<StandInAnswer> {
                   const std::string key = req.param("key").value_or("");
                   if (!isTableKey(key)) return StandInAnswer::text("no such table", 404);
                   std::ifstream in(folder / (key + ".xml"), std::ios::binary);
                   if (!in) return StandInAnswer::text("no such table", 404);
                   std::ostringstream text;
                   text << in.rdbuf();
                   return StandInAnswer::xml(text.str());
                 });
}

}  // namespace testkit
