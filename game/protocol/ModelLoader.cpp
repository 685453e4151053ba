/*
 * Walks a list of table keys, one per frame, and feeds each table either from its saved text or
 * from a download. The walk runs as a named routine that can be stopped, while downloads run on
 * their own and outlive it. The pass number ties the two together: a download remembers the pass
 * it began in and leaves the counters alone once that number has moved on. Both sources go through
 * procModel, which checks a text before any store sees it. The host must be set by init before a
 * load is started.
 */
#include "protocol/ModelLoader.h"

#include <chrono>
#include <utility>

#include "engine/io/KeyValueStore.h"
#include "engine/io/UrlEscape.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLevelNum.h"
#include "protocol/TableDispatch.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/StartupHooks.h"
#include "shell/Web.h"

engine::Handle<engine::Component> ModelLoader::mb;
int ModelLoader::vlistCount = 0;
bool ModelLoader::isListComplete = false;
int ModelLoader::downloadCount = 0;
bool ModelLoader::isLoadFailed = false;
int ModelLoader::loadPass = 0;
std::function<void()> ModelLoader::onListComplete;

namespace {

constexpr std::string_view kLoadRoutine = "ModelLoader.load";

// Cleared at the start of each pass, so several failed tables in one pass share a single message.
bool failurePopupShown = false;

std::int64_t elapsedMs(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               since)
      .count();
}

void restartTitle() {
  GameView::isReloadFirstTitle = true;
}

// The table is missing for this pass: tell the player once and let the
// title start over when the message is closed.
void tableFailed(const std::string& key) {
  // Set before anything is shown, so isAllLoaded() is already held at false while the message is
  // open.
  ModelLoader::isLoadFailed = true;
  Log::e("[ModelLoader] table " + key + " could not be loaded");
  if (failurePopupShown) return;
  failurePopupShown = true;
  const StartupHooks& hooks = StartupHooks::get();
  // With no popup there is nothing for the player to close, so the restart is requested at once.
  if (!hooks.showBasePopup) {
    Log::e("[ModelLoader] no popup to report the missing table; restarting the title");
    restartTitle();
    return;
  }
  hooks.showBasePopup(hooks.builtInText("noticePopupTitle"),
                      hooks.builtInText("serverRequestError"), restartTitle);
}

// The table could not be had this time: an older saved text of the key
// (its checksum no longer the list's) still lets the player in. Its
// checksum is left as it was, so the next login asks for the table again.
bool fallBackToSavedText(const std::string& key) {
  const std::string text = engine::KeyValueStore::current().getString(key);
  if (text.empty()) return false;
  if (!ModelLoader::procModel(key, text)) {
    Log::w("[ModelLoader] saved text of " + key + " is broken too");
    return false;
  }
  Log::w("[ModelLoader] table " + key + " could not be downloaded; its older saved text is used");
  return true;
}

void startDownload(const std::string& key, const std::string& ckey, const std::string& checksum) {
  engine::Component* host = ModelLoader::mb.get();
  if (!host || !host->object()->activeInHierarchy()) {
    Log::e("[ModelLoader] no host to download " + key + " on");
    tableFailed(key);
    return;
  }
  // Counted before the routine starts, so the count cannot drop for this download before it has
  // risen.
  ++ModelLoader::downloadCount;
  host->startRoutine(ModelLoader::requestModel(key, ckey, checksum));
}

}  // namespace

void ModelLoader::init(engine::Component& host) {
  mb = engine::Handle<engine::Component>(&host);
}

void ModelLoader::installStartupHooks() {
  StartupHooks::get().modelLoaderInit = [](Game& host) { ModelLoader::init(host); };
  TableDispatch::addSetter<PlayerLevelNum>(
      "player", "playerLevelNum_list",
      [](const std::vector<std::shared_ptr<PlayerLevelNum>>& list) {
        PlayerData::setPlayerLevelNum(list);
      });
}

bool ModelLoader::startLoad(std::vector<std::shared_ptr<V>> vList) {
  engine::Component* host = mb.get();
  if (!host || !host->object()->activeInHierarchy()) {
    Log::e("[ModelLoader] no host to load the tables on");
    return false;
  }
  // A pass that is still walking an older list gives way to the new one.
  host->stopRoutine(kLoadRoutine);
  // The list is moved into the routine, which keeps it alive across the frames of the walk.
  host->startRoutine(std::string(kLoadRoutine), load(std::move(vList)));
  return true;
}

void ModelLoader::cancel() {
  if (engine::Component* host = mb.get()) host->stopRoutine(kLoadRoutine);
  // Stopping the walk does not stop downloads; the new number is what makes them see that their
  // pass is over.
  ++loadPass;
  isListComplete = false;
  downloadCount = 0;
}

engine::Routine ModelLoader::load(std::vector<std::shared_ptr<V>> vList) {
  const int pass = ++loadPass;
  isListComplete = false;
  isLoadFailed = false;
  downloadCount = 0;
  failurePopupShown = false;
  vlistCount = static_cast<int>(vList.size());
  for (const std::shared_ptr<V>& v : vList) {
    // A null entry still lowers the count, otherwise the check after the loop would hold back the
    // list-complete call.
    if (v)
      loadModel(v->key, v->value);
    else
      --vlistCount;
    co_await engine::wait::endOfFrame();
  }
  // With three keys the count runs 3, 2, 1, 0. A pass number changed during the last wait also
  // ends the routine without the call.
  if (vlistCount > 0 || pass != loadPass) co_return;
  isListComplete = true;
  if (onListComplete) onListComplete();
}

void ModelLoader::loadModel(const std::string& key, const std::string& checksum) {
  const std::string ckey = key + "_c";
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  bool served = false;
  if (store.getString(ckey) == checksum) {
    const std::string text = store.getString(key);
    if (text.empty())
      Log::i("[ModelLoader] no saved text for " + key);
    else if (procModel(key, text))
      served = true;
    else
      Log::w("[ModelLoader] saved text of " + key + " is broken; downloading it again");
  }
  // A changed checksum, an empty saved text and a broken one all end up here.
  if (!served) startDownload(key, ckey, checksum);
  // The key counts as handled once its download is merely started; downloadCount tracks the rest.
  --vlistCount;
}

// The strings are taken by value because the caller's ckey is gone before the download ends.
engine::Routine ModelLoader::requestModel(std::string key, std::string ckey, std::string checksum) {
  const int pass = loadPass;
  // Table keys are plain words; escaping keeps any other key from changing
  // the request and leaves those words as they are.
  const std::string url = Comm::url + "model/Detail?key=" + engine::urlEscape(key);
  bool loaded = false;
  for (int attempt = 1; attempt <= kDownloadAttempts && !loaded; ++attempt) {
    // The pause comes before the second and third attempt only, so three failures wait twice.
    if (attempt > 1) co_await engine::wait::unscaledSeconds(kRetryDelay);
    const auto started = std::chrono::steady_clock::now();
    Log::i("[request Model " + key + " request]");
    std::shared_ptr<engine::HttpRequest> www = Web::get(url);
    co_await www;
    const std::string ms = std::to_string(elapsedMs(started));
    std::string error = www->error();
    // A status of 400 or more counts as a failure even without a transport error, so an error page
    // is not decoded as a table.
    if (error.empty() && www->statusCode() >= 400)
      error = "HTTP status " + std::to_string(www->statusCode());
    if (!error.empty()) {
      Log::i("[request Model " + key + " error " + ms + "ms] " + error);
      continue;
    }
    Log::i("[request Model " + key + " ok " + ms + "ms]");
    // Decoding comes before saving, so a broken reply never replaces the older text that the
    // fallback may need.
    if (!procModel(key, www->text())) {
      Log::w("[request Model " + key + "] the table text is broken; not saved");
      continue;
    }
    engine::KeyValueStore& store = engine::KeyValueStore::current();
    store.setString(key, www->text());
    // This is the checksum the list named, not one computed from the text; the next login compares
    // it with the list again.
    store.setString(ckey, checksum);
    store.save();
    loaded = true;
  }
  // An outdated download may have fed and saved its table by now, but it must not touch the new
  // pass's count or failure flag.
  if (pass != loadPass) co_return;
  if (!loaded) loaded = fallBackToSavedText(key);
  --downloadCount;
  if (!loaded) tableFailed(key);
}

bool ModelLoader::procModel(const std::optional<std::string>& key, std::string_view data) {
  const std::string name = key ? *key : std::string("(no key)");
  GameData::Answer answer = GameData::read(data);
  if (!answer.ok) {
    Log::w("[ModelLoader] table " + name + " is not well-formed XML: " + answer.error);
    return false;
  }
  const TableDispatch::Row* row = key ? TableDispatch::find(*key) : nullptr;
  if (row) {
    // Checked before dispatch, so a text lacking a required list leaves the stores as they were.
    if (auto missing = TableDispatch::missingList(*row, answer.elementNames)) {
      Log::w("[ModelLoader] table " + name + " lacks " + *missing);
      return false;
    }
  }
  // A cell that does not parse keeps its field's initial value (logged by
  // the decoder); refusing the table would keep the player out at every login.
  if (!answer.fieldsOk)
    Log::w("[ModelLoader] table " + name + " holds a field that does not parse");
  if (!row) return true;
  TableDispatch::dispatch(*row, std::make_shared<const ResponseData>(std::move(answer.data)));
  return true;
}

bool ModelLoader::isAllLoaded() {
  return isListComplete && downloadCount <= 0 && !isLoadFailed;
}

void ModelLoader::reset() {
  mb = {};
  vlistCount = 0;
  isListComplete = false;
  downloadCount = 0;
  isLoadFailed = false;
  loadPass = 0;
  failurePopupShown = false;
  onListComplete = nullptr;
}
