#pragma once
// Brings every master-data table into the stores at each login. The server
// names every table key with a checksum ("model/List"); a key whose saved
// checksum matches is decoded from the text saved in the key-value store,
// any other key is downloaded ("model/Detail?key=") and saved. Decoded
// tables go to their stores through the dispatch table (TableDispatch.h).
//
// The title's use:
//
//   // after "model/List" answered with its "v_list":
//   ModelLoader::onListComplete = [] { /* send "auth/Login" */ };
//   ModelLoader::startLoad(*res.data->getList<V>("v_list"));
//   ...
//   // before leaving for the main scene, wait for the downloads:
//   co_await engine::wait::until([] { return ModelLoader::isAllLoaded(); });
//
// The list-complete call comes one frame after the last key was handled,
// while changed tables may still be downloading. A table that cannot be
// had (its download failed every attempt, or its text is broken) shows
// "Base" (noticePopupTitle / serverRequestError) once per pass and, when
// the player closes it, asks the title to start over
// (GameView::isReloadFirstTitle); isAllLoaded() then never turns true for
// that pass, so the login cannot go on with the table missing.
//
// Cache: the table key holds the text as last downloaded, key + "_c" its
// checksum; both are written together (one save) after a good download and
// decode, never deleted. An absent or empty saved text is a miss; a saved
// text that does not decode is downloaded again.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "protocol/Value.h"

class ModelLoader {
public:
  // Keeps the host of the loader's routines (the root object).
  static void init(engine::Component& host);
  // Fills the root object's modelLoaderInit slot and registers the setters
  // of the tables whose stores are already built (player levels, notices,
  // tips).
  static void installStartupHooks();

  // Starts load(vList) on the host. False (nothing started, logged) when
  // there is no active host.
  static bool startLoad(std::vector<std::shared_ptr<V>> vList);
  // Ends the running pass (a title that starts over): its walk stops, and
  // its downloads still under way report nothing to the pass.
  static void cancel();
  // One pass over the key list: one key handled per frame, then
  // onListComplete (see the file comment). An empty list completes in the
  // routine's first step.
  static engine::Routine load(std::vector<std::shared_ptr<V>> vList);
  // One key: the saved text when the saved checksum equals `checksum`
  // exactly (case counts) and the text decodes, else a download.
  static void loadModel(const std::string& key, const std::string& checksum);
  // The download of one table; ckey is key + "_c". Retried up to
  // kDownloadAttempts in all.
  static engine::Routine requestModel(std::string key, std::string ckey, std::string checksum);
  // Decodes one table text and dispatches it by key. False when the text is
  // not well-formed XML or lacks a list the key requires; then no store is
  // fed. A key that is none (nullopt) or not a table key is decoded only.
  static bool procModel(const std::optional<std::string>& key, std::string_view data);

  // True once the current pass has made its list-complete call, no download
  // of it is running and none failed.
  static bool isAllLoaded();

  // GameServer::listComplete: called once per pass.
  static std::function<void()> onListComplete;

  // --- State ---
  static engine::Handle<engine::Component> mb;
  // Keys of the current list not yet handled.
  static int vlistCount;
  static bool isListComplete;
  // Downloads of the current pass still running.
  static int downloadCount;
  // A table of the current pass could not be loaded.
  static bool isLoadFailed;
  // The pass number; downloads of an earlier pass neither count nor fail
  // the current one.
  static int loadPass;

  static constexpr int kDownloadAttempts = 3;
  // Pause between two attempts, in unscaled seconds.
  static constexpr float kRetryDelay = 1.0f;

  // Back to the state of a new run (tests). Leaves the dispatch table's
  // setters alone.
  static void reset();
};
