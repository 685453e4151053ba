/*
 * Checks that a scene loads the same from its JSON text and from the compiled binary form kept in
 * a cache folder. SceneData turns parsed JSON into nodes that can be written as bytes and read
 * back; SceneFileCache decides whether to parse or to use kept bytes; the engine builds objects
 * from the result. The tests go from values and hashes, through damaged and forged bytes, to whole
 * scenes whose state and log are compared as one text. The fixture gives each test its own
 * temporary folder with one scene file that mixes good and bad entries.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "CoreTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneData.h"
#include "engine/core/SceneFileCache.h"
#include "engine/core/SceneLoader.h"

using namespace engine;
using namespace coretest;
namespace fs = std::filesystem;

namespace {

// Carries the kinds of field under test. Defaults other than zero make a refused value visible:
// small stays 9 when the scene says 300.
class Probe : public Component {
public:
  int count { 3 };
  float speed { 1.5f };
  std::string title { "default" };
  std::vector<int> numbers;
  ObjectHandle target;
  bool flag { false };
  double ratio { 0 };
  std::uint8_t small { 9 };
  Vec2 point;
  // Tells a coordinate set to zero from one left alone: [1, 2] must give 1, 2, 0, not 1, 2, 9.
  Vec3 spot { 9, 9, 9 };
  Handle<Probe> peer;
  AssetRef<Sprite> icon;
  std::vector<AssetRef<Sprite>> icons;
};

// Binds the field names to members and installs the picture resolver. loadInFreshEngine calls it
// again after resetting the engine.
void registerProbe() {
  ComponentRegistry::add<Probe>("Probe")
      .field("count", &Probe::count)
      .field("speed", &Probe::speed)
      .field("title", &Probe::title)
      .field("numbers", &Probe::numbers)
      .field("target", &Probe::target)
      .field("flag", &Probe::flag)
      .field("ratio", &Probe::ratio)
      .field("small", &Probe::small)
      .field("point", &Probe::point)
      .field("spot", &Probe::spot)
      .field("peer", &Probe::peer)
      .field("icon", &Probe::icon)
      .field("icons", &Probe::icons);
  // Knows one picture and reports each miss, so a reference asked for twice
  // shows in the log.
  SceneLoader::setAssetResolver([](AssetKind, std::string_view ref) -> std::shared_ptr<Asset> {
    if (ref == "ok") return std::make_shared<Sprite>("ok", nullptr, Rect {});
    Console::warning("no picture '" + std::string(ref) + "'");
    return nullptr;
  });
}

// Good entries and bad ones, whose warnings must come out the same and in
// the same order from either form.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "캔버스", "tag": "ui", "rect": { "size": [1280, 720], "pivot": [0.5, 0.25] },
      "children": [
        { "name": "a", "position": [1, -2.5, 3e2], "scale": [2, 2, 2],
          "components": [ { "type": "Probe", "fields": {
            "title": "제목 \"q\" \u00e9", "count": -7, "speed": 0.1, "numbers": [1, 2, 18446744073709551615],
            "target": "캔버스/b", "zzz": 1, "count2": null, "flag": true, "ratio": 3,
            "small": 300, "point": [1, 2], "spot": [1, 2], "peer": "캔버스/b", "icon": "gone",
            "icons": ["ok", "gone", 5, null] } } ] },
        { "name": "b", "active": false, "quaternion": [0, 0, 0.7071068, 0.7071068],
          "components": [ { "type": "Probe", "enabled": false, "fields": { "speed": "fast",
            "flag": 1, "ratio": -2, "small": 7, "point": [1, 2, 3], "spot": { "y": 4 },
            "peer": "캔버스/nowhere", "target": null, "icon": "ok", "icons": "ok",
            "numbers": [3.0, -1] } },
                          { "type": "Nothing" }, 5 ] },
        { "name": "c", "active": 0, "tag": 5, "position": [4, 5], "rotation": { "z": 90 },
          "scale": [1, "2", 3], "rect": { "anchorMin": [0, 0, 0], "sizeDelta": [10, 20],
          "pivot": { "y": 0.75 }, "anchoredPosition": [7, 8], "anchorMax": [1, 18446744073709551615] },
          "components": [ { "type": "Probe", "enabled": 0 }, { "type": "Probe", "enabled": "no" } ] },
        7,
        { "name": 3, "children": {} }
      ] },
    { "name": "second", "position": "left", "components": [ { "type": "Probe", "fields": [] } ] }
  ] })";

// Writes the object tree, parents before their children, and then the console log. Comparing two
// such texts therefore compares the printed values, the warnings and the order of both at once.
std::string dump(const Scene& scene) {
  std::ostringstream out;
  std::function<void(const Object&)> walk = [&](const Object& o) {
    out << o.path() << " active " << o.activeSelf() << " tag " << o.tag() << " at "
        << o.localPosition().x << "," << o.localPosition().y << "," << o.localPosition().z
        << " scale " << o.localScale().x << " rot " << o.localRotation().z << " rect "
        << o.hasRect() << " " << o.pivot().y << " " << o.width() << "\n";
    for (const auto& c : o.components()) {
      out << "  " << c->type().name << " enabled " << c->enabled();
      if (const auto* p = dynamic_cast<const Probe*>(c.get())) {
        out << " count " << p->count << " speed " << p->speed << " title " << p->title << " target "
            << (p->target ? p->target->path() : "-") << " numbers";
        for (int n : p->numbers) out << " " << n;
        // small is a std::uint8_t, which a stream would print as a character; int() makes it a
        // number.
        out << " flag " << p->flag << " ratio " << p->ratio << " small " << int(p->small)
            << " point " << p->point.x << "," << p->point.y << " spot " << p->spot.x << ","
            << p->spot.y << "," << p->spot.z << " peer "
            << (p->peer ? p->peer->object()->path() : "-") << " icon " << p->icon.reference
            << (p->icon ? "+" : "-") << " icons";
        for (const auto& i : p->icons) out << " " << i.reference << (i ? "+" : "-");
      }
      out << "\n";
    }
    for (const Object* k : o.children()) walk(*k);
  };
  for (const Object* r : scene.roots()) walk(*r);
  for (const ConsoleLine& l : Console::lines()) out << "log " << l.text << "\n";
  return out.str();
}

void writeFile(const fs::path& p, std::string_view text) {
  // Binary mode keeps the bytes as given; newline translation would change the file's size and
  // content on some platforms.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(text.data(), std::streamsize(text.size()));
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class SceneFileCacheTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    registerProbe();
    // Named after the running test, so that different tests running side by side do not share
    // files.
    m_root = fs::temp_directory_path() /
             ("scene-cache-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(m_root);
    fs::create_directories(m_root / "scenes");
    eng().setSceneFolder(m_root / "scenes");
    writeFile(m_root / "scenes" / "probe.scene.json", kScene);
  }
  void TearDown() override {
    SceneLoader::setAssetResolver({});
    CoreTest::TearDown();
    fs::remove_all(m_root);
  }

  // A run of the engine: a fresh engine loading the scene, as a new process would.
  std::string loadInFreshEngine(const fs::path& cacheFolder) {
    engine::Engine::reset();
    // The dump includes the log, so lines from an earlier load would make equal scenes compare
    // unequal.
    Console::clear();
    registerProbe();
    eng().setSceneFolder(m_root / "scenes");
    eng().setSceneCacheFolder(cacheFolder);
    auto op = eng().loadScene("probe", LoadMode::Additive);
    // Loading may take several frames; the limit of ten turns a hang into a failed check.
    for (int i = 0; i < 10 && !op->isDone(); ++i) step();
    EXPECT_TRUE(op->isDone() && !op->failed()) << op->error();
    const Scene* s = eng().findScene("probe");
    return s ? dump(*s) : "";
  }

  fs::path m_root;
};

TEST_F(SceneFileCacheTest, CompiledFormKeepsEveryValueAndOrder) {
  const char* texts[] = {
    R"({"b": [1, -1, -0, 0.5, -2.25e-3, 18446744073709551615, 9223372036854775807, -9223372036854775808],
        "a": {"x": null, "y": true, "z": false}, "b2": [], "e": {}, "s": "tab\t 한글 \u0000 end",
        "dup": 1, "dup": 2, "big": 1.7976931348623157e308, "n": [[[[]]]]})",
    R"([1, "x", [2, {"k": "v"}]])",
    R"("just a text")",
    "3",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const auto doc = nlohmann::json::parse(text);
    const auto data = SceneData::compile(doc);
    ASSERT_TRUE(data);
    const nlohmann::json back = data->root().toJson();
    EXPECT_EQ(back, doc);
    // nlohmann compares 1 and 1.0 as equal, so the texts are compared as well: there a number that
    // changed its kind shows up as 1 against 1.0.
    EXPECT_EQ(back.dump(), doc.dump()) << "same kinds, same member order";
    // The two numbers stand for the source's size and hash, and reading must be given the same
    // pair. Arbitrary values do here, since no file is involved.
    const std::string bytes = data->bytes(11, 22);
    const auto read = SceneData::fromBytes(bytes, 11, 22);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->root().toJson().dump(), doc.dump());
  }
}

TEST_F(SceneFileCacheTest, TheHashOfPiecesIsTheHashOfTheWhole) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += char('a' + i % 26);
  // Lengths and piece sizes lie on both sides of 32, so pieces end before, at and past that mark.
  // Length 0 makes no update call at all and must still match the hash of an empty text.
  for (std::size_t length : { 0, 1, 31, 32, 33, 64, 100, 300 }) {
    const std::string_view whole = std::string_view(text).substr(0, length);
    for (std::size_t piece : { 1, 5, 16, 31, 32, 33, 64 }) {
      SceneData::Hasher h;
      for (std::size_t at = 0; at < whole.size(); at += piece) h.update(whole.substr(at, piece));
      ASSERT_EQ(h.finish(), SceneData::hash(whole)) << length << " in pieces of " << piece;
    }
  }
  EXPECT_NE(SceneData::hash("a"), SceneData::hash(std::string_view("a\0", 2)))
      << "a trailing zero is not the padding";
  EXPECT_NE(SceneData::hash(""), SceneData::hash(std::string_view("\0", 1)));
}

TEST_F(SceneFileCacheTest, DamagedTruncatedOrStaleFormsAreRefused) {
  const auto data = SceneData::compile(nlohmann::json::parse(kScene));
  ASSERT_TRUE(data);
  const std::string bytes = data->bytes(100, 200);
  ASSERT_TRUE(SceneData::fromBytes(bytes, 100, 200));
  EXPECT_FALSE(SceneData::fromBytes(bytes, 101, 200)) << "another source size";
  EXPECT_FALSE(SceneData::fromBytes(bytes, 100, 201)) << "another source text";
  for (std::size_t n = 0; n < bytes.size(); ++n)
    ASSERT_FALSE(SceneData::fromBytes(std::string_view(bytes).substr(0, n), 100, 200)) << n;
  EXPECT_FALSE(SceneData::fromBytes(bytes + "x", 100, 200)) << "bytes after the end";
  // Flips a single bit in every seventh byte, through header and content alike.
  for (std::size_t at = 0; at < bytes.size(); at += 7) {
    std::string flipped = bytes;
    flipped[at] = char(flipped[at] ^ 0x20);
    ASSERT_FALSE(SceneData::fromBytes(flipped, 100, 200)) << at;
  }
}

// A form whose checksum was made to fit but whose nodes point outside it
// (a hostile file rather than a damaged one) is refused by its structure.
TEST_F(SceneFileCacheTest, FormsPointingOutsideThemselvesAreRefused) {
  const auto data = SceneData::compile(nlohmann::json::parse(R"({"k": "text", "l": [1, 2]})"));
  ASSERT_TRUE(data);
  const std::string good = data->bytes(1, 2);
  // The header's last word is the checksum of what follows it; each node is
  // {kind:1, pad:3, size:4, value:8}. Nodes: 0 object, 1 "k", 2 "text", 3 "l", 4 array, 5, 6.
  constexpr std::size_t kHeader = 56;
  // Overwrites one field of one node in a copy of the good bytes, then fits the checksum to it, so
  // that a refusal has to come from the structure checks. Nodes are 16 bytes each after the
  // header: the size field of node 2 is at 56 + 32 + 4 = 92. Copying the first width bytes of
  // value relies on a little-endian machine.
  auto patched = [&](std::size_t node, std::size_t field, std::uint64_t value, std::size_t width) {
    std::string b = good;
    std::memcpy(b.data() + kHeader + node * 16 + field, &value, width);
    const std::uint64_t sum = SceneData::hash(std::string_view(b).substr(kHeader));
    std::memcpy(b.data() + kHeader - 8, &sum, 8);
    return b;
  };
  // Writes the size 4 that "text" has already, so the bytes stay as they were and must still be
  // accepted. Without this, a mistake in the patching could make the cases below pass for the
  // wrong reason.
  ASSERT_TRUE(SceneData::fromBytes(patched(2, 4, 4, 4), 1, 2)) << "the patching itself is sound";
  // There are seven nodes, 0 to 6. For a string the value is its place in the text pool; for an
  // object or array it marks where its nodes end. Array 4 holds nodes 5 and 6, so an end of 5 or 2
  // comes too early.
  const struct {
    const char* what;
    std::size_t node, field;
    std::uint64_t value;
    std::size_t width;
  } cases[] = {
    { "a string past the pool", 2, 8, 1000, 8 },
    { "a string longer than the pool", 2, 4, 1000, 4 },
    { "an object ending past the nodes", 0, 8, 99, 8 },
    { "an array ending before its elements", 4, 8, 5, 8 },
    { "an array ending before itself", 4, 8, 2, 8 },
    { "more members than nodes", 0, 4, 9, 4 },
    { "an unknown kind", 5, 0, 42, 1 },
    { "a member key that is no text", 1, 0, 3, 1 },
  };
  for (const auto& c : cases)
    EXPECT_FALSE(SceneData::fromBytes(patched(c.node, c.field, c.value, c.width), 1, 2)) << c.what;
}

TEST_F(SceneFileCacheTest, EitherFormBuildsTheSceneTheTextDescribes) {
  // The reference scene is built from the text by a registered function, with no cache involved;
  // its dump is what the later loads are held against.
  eng().registerScene("probe", [](Scene& s) { ASSERT_TRUE(SceneLoader::buildScene(kScene, s)); });
  auto op = eng().loadScene("probe", LoadMode::Additive);
  for (int i = 0; i < 10 && !op->isDone(); ++i) step();
  ASSERT_NE(eng().findScene("probe"), nullptr);
  const std::string expected = dump(*eng().findScene("probe"));
  // Makes sure that warnings are part of the dump: zzz is a field Probe does not have.
  ASSERT_NE(expected.find("zzz"), std::string::npos);
  // What each kind of field reads, and each missing picture reported once.
  for (const char* part :
       { "flag 1 ratio 3 small 9 point 1,2 spot 1,2,0 peer /캔버스/b icon gone- icons ok+ gone- - -",
         "numbers 3 -1 flag 1 ratio -2 small 7", "target - numbers 3 -1", "icon ok+ icons\n",
         "Probe.small: not a whole number in range", "Probe.icons: item 1: asset 'gone' not found",
         "Probe.peer: no object at '캔버스/nowhere'" })
    EXPECT_NE(expected.find(part), std::string::npos) << part << "\n" << expected;
  std::size_t misses = 0;
  for (std::size_t at = expected.find("no picture 'gone'"); at != std::string::npos;
       at = expected.find("no picture 'gone'", at + 1))
    ++misses;
  // Object a names the missing picture twice, in icon and in icons. Two lines mean each reference
  // was looked up once; a repeated lookup would add more.
  EXPECT_EQ(misses, 2u) << expected;

  const fs::path cache = m_root / "cache";
  // The order matters: the first load fills the empty folder, the second finds the form there, and
  // the empty path of the third turns the keeping off.
  EXPECT_EQ(loadInFreshEngine(cache), expected) << "first run: parsed and compiled";
  ASSERT_TRUE(fs::exists(cache / "probe.scene.json.bin"));
  EXPECT_EQ(loadInFreshEngine(cache), expected) << "later run: the kept form";
  EXPECT_EQ(loadInFreshEngine({}), expected) << "no folder";
}

TEST_F(SceneFileCacheTest, KeptFormsAreUsedOnlyWhileTheyFitTheFile) {
  const fs::path scene = m_root / "scenes" / "probe.scene.json";
  const fs::path cache = m_root / "cache";
  struct Run {
    int parsed, readKept, written;
  };
  // A new cache object per call holds nothing in memory, as in a new process, so the counts tell
  // whether the form in the folder was used.
  auto run = [&] {
    SceneFileCache files;
    files.setFolder(cache);
    std::string error;
    const auto loaded = files.load(scene, error);
    EXPECT_TRUE(loaded.data) << error;
    return Run { files.counts().parsed, files.counts().readKept, files.counts().written };
  };
  auto same = [](Run a, Run b) {
    return a.parsed == b.parsed && a.readKept == b.readKept && a.written == b.written;
  };
  const Run fresh { 1, 0, 1 };
  const Run kept { 0, 1, 0 };
  EXPECT_TRUE(same(run(), fresh));
  EXPECT_TRUE(same(run(), kept));

  // The same size, one letter changed: the hash tells.
  std::string text = readFile(scene);
  // Replaces six letters by six, so a check of the size alone would still take the old form.
  text.replace(text.find("second"), 6, "secont");
  writeFile(scene, text);
  EXPECT_TRUE(same(run(), fresh));
  EXPECT_TRUE(same(run(), kept));

  const fs::path kept_file = cache / "probe.scene.json.bin";
  const std::string good = readFile(kept_file);
  // Covers a form cut in half, an empty file, a file of three bytes and one with filler after its
  // first line. Each must lead to a new parse and a rewrite, and the rewrite must give the same
  // bytes as before.
  for (const std::string& bad :
       { good.substr(0, good.size() / 2), std::string(), std::string(3, 'x'),
         std::string("SCNDATA\n") + std::string(200, '\xff') }) {
    writeFile(kept_file, bad);
    EXPECT_TRUE(same(run(), fresh)) << bad.size();
    EXPECT_EQ(readFile(kept_file), good) << "rewritten whole";
  }
  for (const auto& e : fs::directory_iterator(cache))
    EXPECT_EQ(e.path().filename(), "probe.scene.json.bin") << "no temporary file left";

  // Within one run a file is read once, and again only when it changes.
  SceneFileCache files;
  std::string error;
  const auto first = files.load(scene, error);
  EXPECT_EQ(files.load(scene, error).data, first.data);
  writeFile(scene, std::string(kScene) + "  ");
  EXPECT_NE(files.load(scene, error).data, first.data);
  EXPECT_EQ(files.counts().parsed, 2);
}

TEST_F(SceneFileCacheTest, BrokenFilesUnwritableFoldersAndDeepNesting) {
  const fs::path scenes = m_root / "scenes";
  SceneFileCache files;
  // The folder's place is taken by a file: nothing can be kept, all still loads.
  writeFile(m_root / "blocked", "");
  files.setFolder(m_root / "blocked");
  std::string error;
  EXPECT_TRUE(files.load(scenes / "probe.scene.json", error).data);
  EXPECT_EQ(files.counts().written, 0);
  EXPECT_TRUE(Console::contains("scene cache: cannot write"));

  writeFile(scenes / "broken.scene.json", R"({"objects": [)");
  EXPECT_FALSE(files.load(scenes / "broken.scene.json", error).ok());
  EXPECT_EQ(error, "not valid JSON");
  // Emptied so that the next check cannot be met by the message of the broken file.
  error.clear();
  EXPECT_FALSE(files.load(scenes / "absent.scene.json", error).ok());
  EXPECT_NE(error.find("cannot read"), std::string::npos);

  // Deeper than the compiled form goes: built from the parsed text instead.
  const int depth = SceneData::kMaxNesting + 10;
  // The brackets sit in tag, whose wrong type only brings a warning, so the object itself must
  // still be built.
  std::string deep = R"({"objects": [{"name": "deep", "tag": )";
  for (int i = 0; i < depth; ++i) deep += "[";
  for (int i = 0; i < depth; ++i) deep += "]";
  deep += "}]}";
  EXPECT_FALSE(SceneData::compile(nlohmann::json::parse(deep)));
  // The deepest form accepted: kMaxNesting + 1 arrays, so the limit counts the arrays around the
  // innermost one. This checks that writing and reading agree on that edge.
  const std::string deepest =
      std::string(SceneData::kMaxNesting + 1, '[') + std::string(SceneData::kMaxNesting + 1, ']');
  const auto atTheLimit = SceneData::compile(nlohmann::json::parse(deepest));
  ASSERT_TRUE(atTheLimit);
  EXPECT_TRUE(SceneData::fromBytes(atTheLimit->bytes(1, 1), 1, 1)) << "read back as written";
  writeFile(scenes / "deep.scene.json", deep);
  engine::Engine::reset();
  eng().setSceneFolder(scenes);
  // Unlike the blocked folder above, this path is not taken by a file, so the load exercises the
  // fallback for depth.
  eng().setSceneCacheFolder(m_root / "cache");
  auto op = eng().loadScene("deep", LoadMode::Additive);
  for (int i = 0; i < 10 && !op->isDone(); ++i) step();
  EXPECT_FALSE(op->failed()) << op->error();
  EXPECT_NE(eng().tryFind("/deep"), nullptr);
  EXPECT_TRUE(Console::contains("\"tag\""));
}

}  // namespace
