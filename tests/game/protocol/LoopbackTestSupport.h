#pragma once
// A master-data login over real HTTP against the sample world's stand-in
// server: the request queue on the libcurl transport, an in-memory store,
// and the loader pass a login makes. Subclasses register the stores they
// test in registerStores() and reset them in resetStores().

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/io/CurlTransport.h"
#include "engine/io/KeyValueStore.h"
#include "protocol/ModelLoader.h"
#include "protocol/TableDispatch.h"
#include "protocol/Value.h"
#include "testing/MasterTables.h"
#include "testing/StandInServer.h"
#include "tests/game/protocol/ProtocolTestSupport.h"

namespace prototest {

class LoopbackTest : public ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    ASSERT_TRUE(server.start());
    testkit::serveMasterTables(server);
    engine::Engine::get().removePoller(fake.get());
    Web::setTransport(&curl);
    engine::Engine::get().addPoller(&curl);
    Comm::initUrl(server.gameUrl());
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    GameData::reset();
    TableDispatch::reset();
    ModelLoader::reset();
    resetStores();
    ModelLoader::installStartupHooks();
    registerStores();
    GameData::init();
    ModelLoader::init(*host);
  }
  void TearDown() override {
    engine::Engine::get().removePoller(&curl);
    Web::setTransport(nullptr);
    server.stop();
    ModelLoader::reset();
    TableDispatch::reset();
    resetStores();
    ProtocolTest::TearDown();
  }

  virtual void registerStores() = 0;
  virtual void resetStores() = 0;

  bool pump(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      curl.waitForActivity(std::chrono::milliseconds(5));
      step();
    }
    return done();
  }

  // "model/List" through the queue, then one loader pass over its list.
  bool loginPass() {
    std::optional<std::vector<std::shared_ptr<V>>> list;
    Comm::request(
        "model/List", std::nullopt,
        [&](Response& res) {
          if (res.status == Response::kAnswered) list = res.data->getList<V>("v_list");
        },
        1, true);
    if (!pump([&] { return list.has_value(); })) return false;
    return ModelLoader::startLoad(*list) &&
           pump([] { return ModelLoader::isAllLoaded() || ModelLoader::isLoadFailed; });
  }

  testkit::StandInServer server;
  engine::CurlTransport curl;
};

}  // namespace prototest
