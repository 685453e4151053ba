#include "engine/platform/PlatformSettings.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/Ascii.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Reads the members of one JSON object into fields, noting every member that is
// of the wrong kind, and, at the end, every member nobody asked for.
class Reader {
public:
  Reader(const Json& object, std::string path, std::vector<std::string>& problems)
      : m_object(object), m_path(std::move(path)), m_problems(problems) {}
  Reader(const Reader&) = delete;
  ~Reader() {
    for (auto it = m_object.begin(); it != m_object.end(); ++it)
      if (!m_seen.count(it.key())) problem(it.key(), "unknown member");
  }

  void text(const char* name, std::string& out) {
    const Json* v = get(name);
    if (!v) return;
    if (v->is_string())
      out = v->get<std::string>();
    else
      expected(name, "a text");
  }
  void flag(const char* name, bool& out) {
    const Json* v = get(name);
    if (!v) return;
    if (v->is_boolean())
      out = v->get<bool>();
    else
      expected(name, "true or false");
  }
  void integer(const char* name, int& out) {
    const Json* v = get(name);
    if (!v) return;
    if (v->is_number_integer() && v->get<std::int64_t>() >= INT32_MIN &&
        v->get<std::int64_t>() <= INT32_MAX)
      out = static_cast<int>(v->get<std::int64_t>());
    else
      expected(name, "a 32-bit integer");
  }
  void integer64(const char* name, std::int64_t& out) {
    const Json* v = get(name);
    if (!v) return;
    if (v->is_number_integer() && !(v->is_number_unsigned() && v->get<std::uint64_t>() > INT64_MAX))
      out = v->get<std::int64_t>();
    else
      expected(name, "a 64-bit integer");
  }
  // A name from a fixed set, turned into a value by `parse`.
  template <class T>
  void named(const char* name, T& out, std::function<std::optional<T>(std::string_view)> parse) {
    const Json* v = get(name);
    if (!v) return;
    std::optional<T> value;
    if (v->is_string()) value = parse(v->get<std::string>());
    if (value)
      out = *value;
    else
      expected(name, "a known name");
  }
  // As `named`, for a setting that may be absent; null clears it.
  template <class T>
  void optionalNamed(const char* name, std::optional<T>& out,
                     std::function<std::optional<T>(std::string_view)> parse) {
    const Json* v = get(name);
    if (!v) return;
    if (v->is_null()) {
      out.reset();
      return;
    }
    T value {};
    named<T>(name, value, parse);
    if (v->is_string() && parse(v->get<std::string>())) out = value;
  }
  // Calls `read` with a reader of the member when it is an object.
  void object(const char* name, const std::function<void(Reader&)>& read) {
    const Json* v = get(name);
    if (!v) return;
    if (!v->is_object()) return expected(name, "an object");
    Reader child(*v, m_path + name + ".", m_problems);
    read(child);
  }
  // Calls `each` for every element when the member is an array.
  void array(const char* name, const std::function<void(const Json&, const std::string&)>& each) {
    const Json* v = get(name);
    if (!v) return;
    if (!v->is_array()) return expected(name, "an array");
    for (std::size_t i = 0; i < v->size(); ++i)
      each((*v)[i], m_path + name + "[" + std::to_string(i) + "]");
  }
  const Json* get(const char* name) {
    m_seen.insert(name);
    auto it = m_object.find(name);
    return it == m_object.end() ? nullptr : &*it;
  }
  void expected(const std::string& name, const char* kind) {
    problem(name, std::string("expected ") + kind);
  }
  void problem(const std::string& name, const std::string& what) {
    m_problems.push_back(m_path + name + ": " + what);
  }

private:
  const Json& m_object;
  std::string m_path;
  std::vector<std::string>& m_problems;
  std::set<std::string, std::less<>> m_seen;
};

std::optional<TaskState> taskEndFromName(std::string_view name) {
  const std::string lower = toLowerAscii(name);
  if (lower == "completed") return TaskState::Completed;
  if (lower == "cancelled" || lower == "canceled") return TaskState::Cancelled;
  if (lower == "faulted") return TaskState::Faulted;
  if (lower == "running") return TaskState::Running;
  return std::nullopt;
}

void readTaskScript(Reader& parent, const char* name, TaskScript& out,
                    std::vector<std::string>& problems) {
  const Json* v = parent.get(name);
  if (!v) return;
  if (v->is_string()) {
    if (auto end = taskEndFromName(v->get<std::string>()))
      out = { *end, {} };
    else
      parent.expected(name, "completed, cancelled, faulted or running");
    return;
  }
  parent.object(name, [&](Reader& r) {
    r.named<TaskState>("end", out.end, taskEndFromName);
    r.array("errors", [&](const Json& e, const std::string& where) {
      if (!e.is_object()) return problems.push_back(where + ": expected an object");
      TaskError error;
      Reader er(e, where + ".", problems);
      er.text("message", error.message);
      er.text("code", error.errorCode);
      out.errors.push_back(std::move(error));
    });
  });
}

void readDevice(Reader& r, DeviceSettings& d) {
  r.integer("screenWidth", d.screenWidth);
  r.integer("screenHeight", d.screenHeight);
  r.text("language", d.language);
  r.text("deviceId", d.deviceId);
  r.text("model", d.model);
  r.text("operatingSystem", d.operatingSystem);
  r.text("appVersion", d.appVersion);
}

void readPlayGames(Reader& r, PlayGamesSettings& s) {
  r.object("account", [&](Reader& a) {
    a.text("id", s.account.id);
    a.text("name", s.account.name);
    a.text("idToken", s.account.idToken);
    a.text("serverAuthCode", s.account.serverAuthCode);
  });
  r.text("failure", s.failure);
  r.flag("signedInAtStart", s.signedInAtStart);
}

void readGameCenter(Reader& r, GameCenterSettings& s) {
  r.object("identity", [&](Reader& i) {
    i.text("publicKeyUrl", s.identity.publicKeyUrl);
    i.integer64("timestamp", s.identity.timestamp);
    i.text("signature", s.identity.signature);
    i.text("salt", s.identity.salt);
    i.text("playerId", s.identity.playerId);
    i.text("alias", s.identity.alias);
    i.text("bundleId", s.identity.bundleId);
  });
  r.text("signInFailure", s.signInFailure);
  r.text("signatureFailure", s.signatureFailure);
  r.flag("signedInAtStart", s.signedInAtStart);
}

void readPlayStore(Reader& r, PlayStoreSettings& s, std::vector<std::string>& problems) {
  r.array("catalogue", [&](const Json& p, const std::string& where) {
    if (!p.is_object()) return problems.push_back(where + ": expected an object");
    StoreProduct product;
    Reader pr(p, where + ".", problems);
    pr.text("id", product.id);
    pr.text("price", product.priceText);
    if (product.id.empty()) return problems.push_back(where + ": a product needs an id");
    s.catalogue.push_back(std::move(product));
  });
  r.text("defaultPrice", s.defaultPriceText);
  r.text("packageName", s.packageName);
  r.text("receiptKey", s.receiptKey);
  r.optionalNamed<InitFailure>("initFailure", s.initFailure, initFailureFromName);
  r.optionalNamed<PurchaseFailure>("purchaseFailure", s.purchaseFailure, purchaseFailureFromName);
}

void readOneStore(Reader& r, OneStoreSettings& s, std::vector<std::string>& problems) {
  r.text("packageName", s.packageName);
  r.array("catalogue", [&](const Json& id, const std::string& where) {
    if (id.is_string() && !id.get<std::string>().empty())
      s.catalogue.push_back(id.get<std::string>());
    else
      problems.push_back(where + ": expected a product id");
  });
  r.text("connectFailure", s.connectFailure);
  r.flag("billingSupported", s.billingSupported);
  r.text("purchaseFailure", s.purchaseFailure);
  r.text("consumeFailure", s.consumeFailure);
}

void readMessaging(Reader& r, MessagingSettings& s, std::vector<std::string>& problems) {
  r.text("token", s.token);
  readTaskScript(r, "subscribe", s.subscribe, problems);
  readTaskScript(r, "unsubscribe", s.unsubscribe, problems);
  readTaskScript(r, "permission", s.permission, problems);
}

void readAll(Reader& r, PlatformSettings& s, std::vector<std::string>& problems) {
  r.object("device", [&](Reader& d) { readDevice(d, s.device); });
  r.object("dependencies", [&](Reader& d) {
    d.named<DependencyStatus>("status", s.dependencies.status, dependencyStatusFromName);
    d.flag("workerThread", s.dependencies.completeOnWorkerThread);
  });
  r.object("playGames", [&](Reader& p) { readPlayGames(p, s.playGames); });
  r.object("gameCenter", [&](Reader& g) { readGameCenter(g, s.gameCenter); });
  r.object("playStore", [&](Reader& p) { readPlayStore(p, s.playStore, problems); });
  r.object("oneStore", [&](Reader& o) { readOneStore(o, s.oneStore, problems); });
  r.object("messaging", [&](Reader& m) { readMessaging(m, s.messaging, problems); });
  r.object("community", [&](Reader& c) { c.flag("available", s.communityAvailable); });
  r.object("alert", [&](Reader& a) { a.flag("autoPress", s.alertAutoPress); });
}

}  // namespace

PlatformSettingsRead parsePlatformSettings(std::string_view json) {
  PlatformSettingsRead out;
  Json root = Json::parse(json, nullptr, false);
  if (!root.is_object()) {
    out.readable = false;
    out.problems.push_back("the platform settings are not a JSON object");
  } else {
    Reader reader(root, "", out.problems);
    readAll(reader, out.settings, out.problems);
  }
  for (const auto& p : out.problems) Console::warning("[platform settings] " + p);
  return out;
}

PlatformSettingsRead loadPlatformSettings(const std::filesystem::path& file) {
  auto text = files::readText(file);
  if (!text) {
    PlatformSettingsRead out;
    out.readable = false;
    out.problems.push_back("cannot read " + file.string());
    Console::warning("[platform settings] " + out.problems.back());
    return out;
  }
  return parsePlatformSettings(*text);
}

}  // namespace engine
