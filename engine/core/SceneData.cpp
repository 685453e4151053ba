/*
 * Turns a parsed JSON document into a flat preorder list of nodes plus a shared text pool, and
 * moves that form to and from bytes. Compiling appends each value before its contents, so a list's
 * node can hold the index just past its last descendant; reading a Value relies on those indexes
 * to step over whole subtrees. Loading, from memory or a stream, goes through one routine that
 * checks the header, then the sizes, then the checksum, then the node structure. The accessors do
 * no bounds checks of their own and depend on that order. A Value points into its SceneData, which
 * must stay alive and in place.
 */
#include "engine/core/SceneData.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

constexpr std::array<char, 8> kMark { 'S', 'C', 'N', 'D', 'A', 'T', 'A', '\n' };
// Raised whenever the node layout or the header changes.
constexpr std::uint32_t kVersion = 1;

// Copied to and from the file as raw memory, so field order and widths are the format. The fields
// add up to 56 bytes with no gaps: 8 for the mark, two of 4, then five of 8.
struct Header {
  std::array<char, 8> mark {};
  std::uint32_t version { 0 };
  std::uint32_t nodeSize { 0 };
  std::uint64_t sourceSize { 0 };
  std::uint64_t sourceHash { 0 };
  std::uint64_t nodeCount { 0 };
  std::uint64_t poolSize { 0 };
  std::uint64_t payloadHash { 0 };
};

// Each step can be undone (a shift folded in by xor, a multiply by an odd number), so two
// different inputs never give the same result.
std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

// The copy allows any alignment of p. The word comes out in the machine's own byte order, so the
// hash depends on that order too.
std::uint64_t load64(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

}  // namespace

// Four independent lanes, so the multiplies overlap; each step is a
// bijection of the lane, so a change in one word always changes its lane.
void SceneData::Hasher::block(const char* p) {
  for (int k = 0; k < 4; ++k) {
    m_lane[k] = (m_lane[k] ^ load64(p + 8 * k)) * 0xff51afd7ed558ccdULL;
    m_lane[k] ^= m_lane[k] >> 29;
  }
}

// On entry fewer than 32 bytes are carried, and the same holds on return, so how a text is cut
// never changes the hash. Pieces of 20 and 50 bytes: the first is only carried; the second gives
// 12 to complete a block, then one block of 32 directly, and leaves 6 carried.
void SceneData::Hasher::update(std::string_view piece) {
  m_total += piece.size();
  const char* p = piece.data();
  std::size_t left = piece.size();
  if (m_carried > 0) {
    const std::size_t take = std::min(left, sizeof m_carry - m_carried);
    std::memcpy(m_carry + m_carried, p, take);
    m_carried += take;
    p += take;
    left -= take;
    if (m_carried < sizeof m_carry) return;
    block(m_carry);
    m_carried = 0;
  }
  for (; left >= 32; p += 32, left -= 32) block(p);
  std::memcpy(m_carry, p, left);
  m_carried = left;
}

std::uint64_t SceneData::Hasher::finish() const {
  // Working on a copy leaves this hasher untouched, so more pieces can still be added after a
  // finish().
  Hasher last = *this;
  // The tail, zero-filled, is always one more block.
  std::memset(last.m_carry + last.m_carried, 0, sizeof last.m_carry - last.m_carried);
  last.block(last.m_carry);
  constexpr std::uint64_t kPrime = 0x9E3779B97F4A7C15ULL;
  // The length goes in because the zero fill alone would make a short tail and the same tail with
  // extra zero bytes look alike.
  std::uint64_t h = mix(m_total);
  for (std::uint64_t l : last.m_lane) h = mix(h ^ mix(l)) + kPrime;
  return h;
}

std::uint64_t SceneData::hash(std::string_view text) {
  Hasher h;
  h.update(text);
  return h.finish();
}

class SceneData::Compiler {
public:
  explicit Compiler(SceneData& out) : m_out(out) {}

  bool add(const json& j, int depth) {
    if (depth > kMaxNesting) return false;
    // A finished compile thus holds at most 4294967294 nodes, the largest count load() accepts,
    // and every index fits the 32 bits a Value uses. Keys are added without this test, but a value
    // always follows and is tested.
    if (m_out.m_nodes.size() >= std::numeric_limits<std::uint32_t>::max() - 1) return false;
    Node n;
    switch (j.type()) {
      case json::value_t::boolean:
        n.kind = j.get<bool>() ? Kind::True : Kind::False;
        break;
      case json::value_t::number_integer:
        n.kind = Kind::Integer;
        n.value = std::bit_cast<std::uint64_t>(j.get<std::int64_t>());
        break;
      case json::value_t::number_unsigned:
        n.kind = Kind::Unsigned;
        n.value = j.get<std::uint64_t>();
        break;
      case json::value_t::number_float:
        n.kind = Kind::Float;
        n.value = std::bit_cast<std::uint64_t>(j.get<double>());
        break;
      case json::value_t::string:
        return addString(j.get_ref<const std::string&>());
      case json::value_t::array:
      case json::value_t::object: {
        const bool object = j.is_object();
        // Kept as an index, since adding the children may move the node vector and leave a
        // reference dangling.
        const std::size_t at = m_out.m_nodes.size();
        n.kind = object ? Kind::Object : Kind::Array;
        n.size = static_cast<std::uint32_t>(j.size());
        m_out.m_nodes.push_back(n);
        if (object) {
          for (auto it = j.begin(); it != j.end(); ++it)
            if (!addString(it.key()) || !add(it.value(), depth + 1)) return false;
        } else {
          for (const json& e : j)
            if (!add(e, depth + 1)) return false;
        }
        // Known only once all descendants are in. For {"a":[1,2],"b":3} the nodes are object 0,
        // key 1, array 2, its numbers 3 and 4, key 5, number 6; the array gets 5 and the object 7.
        m_out.m_nodes[at].value = m_out.m_nodes.size();
        return true;
      }
      default:  // null, and what a parsed text never holds
        break;
    }
    m_out.m_nodes.push_back(n);
    return true;
  }

private:
  // Equal texts share one place in the pool (keys repeat on every object);
  // the map looks at the document's own texts, which outlive the compile.
  bool addString(const std::string& s) {
    if (s.size() > std::numeric_limits<std::uint32_t>::max()) return false;
    // The pool's size is taken before the text is appended, so it is the new text's offset. "pos",
    // "name", "pos" get offsets 0, 3 and 0, and the pool holds "posname". An empty text may get an
    // offset equal to the pool's size.
    auto [it, fresh] = m_offsets.try_emplace(std::string_view(s), m_out.m_pool.size());
    if (fresh) m_out.m_pool += s;
    Node n;
    n.kind = Kind::String;
    n.size = static_cast<std::uint32_t>(s.size());
    n.value = it->second;
    m_out.m_nodes.push_back(n);
    return true;
  }

  SceneData& m_out;
  std::unordered_map<std::string_view, std::uint64_t> m_offsets;
};

std::optional<SceneData> SceneData::compile(const nlohmann::json& doc) {
  SceneData data;
  Compiler c(data);
  // On failure the half-built form is dropped whole; its open lists have no end index yet.
  if (!c.add(doc, 0)) return std::nullopt;
  return data;
}

SceneData::Kind SceneData::Value::kind() const {
  return m_data->m_nodes[m_index].kind;
}

// The narrowing loses nothing: an end index is at most the node count, which both compile() and
// load() keep within 32 bits.
std::uint32_t SceneData::Value::end() const {
  const Node& n = m_data->m_nodes[m_index];
  return n.kind == Kind::Array || n.kind == Kind::Object ? static_cast<std::uint32_t>(n.value)
                                                         : m_index + 1;
}

std::string_view SceneData::Value::string() const {
  const Node& n = m_data->m_nodes[m_index];
  if (n.kind != Kind::String) return {};
  return std::string_view(m_data->m_pool).substr(n.value, n.size);
}

// A linear scan over this object's own keys: a key sits at i, its value at i + 1, and the next key
// where that value ends. Looking for "b" in {"a":[1,2],"b":3} goes from key 1 straight to key 5,
// past the array, and returns node 6.
std::optional<SceneData::Value> SceneData::Value::find(std::string_view key) const {
  if (!isObject()) return std::nullopt;
  for (std::uint32_t i = m_index + 1; i < end(); i = Value { m_data, i + 1 }.end())
    if (Value { m_data, i }.string() == key) return Value { m_data, i + 1 };
  return std::nullopt;
}

// Large values round to the nearest float: 16777217 comes back as 16777216.
std::optional<float> SceneData::Value::number() const {
  const Node& n = m_data->m_nodes[m_index];
  switch (n.kind) {
    case Kind::Integer:
      return static_cast<float>(std::bit_cast<std::int64_t>(n.value));
    case Kind::Unsigned:
      return static_cast<float>(n.value);
    case Kind::Float:
      return static_cast<float>(std::bit_cast<double>(n.value));
    default:
      return std::nullopt;
  }
}

// No conversion between kinds: the JSON parser stores 5 as unsigned and -5 as signed, so a parsed
// 5 gives 0 here. Check kind() first.
std::int64_t SceneData::Value::integer() const {
  const Node& n = m_data->m_nodes[m_index];
  return n.kind == Kind::Integer ? std::bit_cast<std::int64_t>(n.value) : 0;
}

std::uint64_t SceneData::Value::unsignedInteger() const {
  const Node& n = m_data->m_nodes[m_index];
  return n.kind == Kind::Unsigned ? n.value : 0;
}

double SceneData::Value::floating() const {
  const Node& n = m_data->m_nodes[m_index];
  return n.kind == Kind::Float ? std::bit_cast<double>(n.value) : 0.0;
}

std::uint32_t SceneData::Value::size() const {
  const Node& n = m_data->m_nodes[m_index];
  return n.kind == Kind::Array || n.kind == Kind::Object ? n.size : 0;
}

// Signed, unsigned and double are returned as separate types so that the rebuilt value has the
// same number kind as the source. The recursion goes no deeper than the nesting limit.
json SceneData::Value::toJson() const {
  const Node& n = m_data->m_nodes[m_index];
  switch (n.kind) {
    case Kind::False:
      return false;
    case Kind::True:
      return true;
    case Kind::Integer:
      return std::bit_cast<std::int64_t>(n.value);
    case Kind::Unsigned:
      return n.value;
    case Kind::Float:
      return std::bit_cast<double>(n.value);
    case Kind::String:
      return std::string(string());
    case Kind::Array: {
      json out = json::array();
      out.get_ref<json::array_t&>().reserve(n.size);
      forEachElement([&out](Value e) { out.push_back(e.toJson()); });
      return out;
    }
    case Kind::Object: {
      json out = json::object();
      forEachMember([&out](std::string_view k, Value v) { out[std::string(k)] = v.toJson(); });
      return out;
    }
    case Kind::Null:
      break;
  }
  return nullptr;
}

std::string SceneData::bytes(std::uint64_t sourceSize, std::uint64_t sourceHash) const {
  Header h;
  h.mark = kMark;
  h.version = kVersion;
  h.nodeSize = sizeof(Node);
  h.sourceSize = sourceSize;
  h.sourceHash = sourceHash;
  h.nodeCount = m_nodes.size();
  h.poolSize = m_pool.size();
  // Room for the header is set aside first and filled last, because its checksum can only be taken
  // once the nodes and pool are in place behind it.
  std::string out(sizeof h, '\0');
  out.reserve(sizeof h + m_nodes.size() * sizeof(Node) + m_pool.size());
  for (const Node& n : m_nodes) {
    // Field by field, so no padding byte of the struct reaches the file.
    char raw[sizeof(Node)] {};
    std::memcpy(raw + offsetof(Node, kind), &n.kind, sizeof n.kind);
    std::memcpy(raw + offsetof(Node, size), &n.size, sizeof n.size);
    std::memcpy(raw + offsetof(Node, value), &n.value, sizeof n.value);
    out.append(raw, sizeof raw);
  }
  out += m_pool;
  h.payloadHash = hash(std::string_view(out).substr(sizeof h));
  std::memcpy(out.data(), &h, sizeof h);
  return out;
}

template <class Read>
std::optional<SceneData> SceneData::load(Read&& read, std::uint64_t size, std::uint64_t sourceSize,
                                         std::uint64_t sourceHash) {
  Header h;
  if (size < sizeof h || !read(&h, sizeof h)) return std::nullopt;
  if (h.mark != kMark || h.version != kVersion || h.nodeSize != sizeof(Node) ||
      h.sourceSize != sourceSize || h.sourceHash != sourceHash)
    return std::nullopt;
  // Cannot wrap, as size was compared with the header's size above.
  const std::uint64_t payload = size - sizeof h;
  // The order matters: dividing first proves that the count times the node size fits in the
  // payload, so the multiplication cannot overflow nor the subtraction wrap. The pool must then
  // fill the remainder exactly. All this comes before the counts are used to allocate.
  if (h.nodeCount == 0 || h.nodeCount >= std::numeric_limits<std::uint32_t>::max() ||
      h.nodeCount > payload / sizeof(Node) || h.poolSize != payload - h.nodeCount * sizeof(Node))
    return std::nullopt;
  SceneData data;
  data.m_nodes.resize(h.nodeCount);
  data.m_pool.resize(h.poolSize);
  const std::size_t nodeBytes = h.nodeCount * sizeof(Node);
  if (!read(data.m_nodes.data(), nodeBytes) || !read(data.m_pool.data(), data.m_pool.size()))
    return std::nullopt;
  // Nodes and pool lie in separate storage here, while bytes() hashed them as one run; the hasher
  // gives the same result for both.
  Hasher sum;
  sum.update(std::string_view(reinterpret_cast<const char*>(data.m_nodes.data()), nodeBytes));
  sum.update(data.m_pool);
  if (sum.finish() != h.payloadHash) return std::nullopt;
  // A matching checksum shows only that the bytes are as written; the accessors also need sound
  // offsets and end indexes.
  if (!data.checkNodes()) return std::nullopt;
  return data;
}

std::optional<SceneData> SceneData::fromBytes(std::string_view bytes, std::uint64_t sourceSize,
                                              std::uint64_t sourceHash) {
  std::size_t at = 0;
  auto read = [&](void* to, std::size_t n) {
    // `at` never passes the end, so the subtraction cannot wrap, whereas at + n might.
    if (n > bytes.size() - at) return false;
    std::memcpy(to, bytes.data() + at, n);
    at += n;
    return true;
  };
  return load(read, bytes.size(), sourceSize, sourceHash);
}

std::optional<SceneData> SceneData::readFrom(std::istream& in, std::uint64_t streamSize,
                                             std::uint64_t sourceSize, std::uint64_t sourceHash) {
  auto read = [&](void* to, std::size_t n) {
    in.read(static_cast<char*>(to), std::streamsize(n));
    return in.gcount() == std::streamsize(n);
  };
  auto data = load(read, streamSize, sourceSize, sourceHash);
  // A stream longer than it said is not the form that was written.
  if (data && in.peek() != std::istream::traits_type::eof()) return std::nullopt;
  return data;
}

bool SceneData::checkString(const Node& n) const {
  // Compared by subtraction, after the offset is known to be inside, so nothing overflows. With a
  // pool of 7, offset 3 and length 4 pass; length 5 fails, as only 4 bytes remain.
  return n.kind == Kind::String && n.value <= m_pool.size() && n.size <= m_pool.size() - n.value;
}

// One pass over the nodes in order, with a stack of the open lists: every
// kind known, texts inside the pool, each member key a text, each list
// inside its parent and ending exactly where its members end.
bool SceneData::checkNodes() const {
  struct Open {
    std::uint64_t end;
    std::uint32_t left;  // values still to come
    bool object;
    bool wantKey;
  };
  std::vector<Open> open;
  open.reserve(32);
  const std::uint64_t total = m_nodes.size();
  open.push_back({ total, 1, false, false });  // the root, as a list of one
  std::uint64_t i = 0;
  while (!open.empty()) {
    Open& o = open.back();
    if (o.left == 0) {
      if (i != o.end) return false;
      open.pop_back();
      continue;
    }
    // Every open list ends within the node vector, so this also keeps the access below in range.
    if (i >= o.end) return false;
    const Node& n = m_nodes[i];
    if (o.object && o.wantKey) {
      if (!checkString(n)) return false;
      o.wantKey = false;
      ++i;
      continue;
    }
    // The parent's state must be updated before a child list is pushed: the push may move the
    // stack and invalidate `o`.
    --o.left;
    o.wantKey = o.object;
    switch (n.kind) {
      case Kind::Null:
      case Kind::False:
      case Kind::True:
      case Kind::Integer:
      case Kind::Unsigned:
      case Kind::Float:
        break;
      case Kind::String:
        if (!checkString(n)) return false;
        break;
      case Kind::Array:
      case Kind::Object:
        // The end must lie past the list's own node (an empty list at i ends at i + 1) and within
        // the parent. A list at depth 256 sees 257 entries, counting the artificial root list, and
        // passes, matching the limit in add().
        if (n.value <= i || n.value > o.end || open.size() > std::size_t(kMaxNesting) + 1)
          return false;
        open.push_back({ n.value, n.size, n.kind == Kind::Object, n.kind == Kind::Object });
        break;
      default:
        return false;
    }
    ++i;
  }
  return i == total;
}

}  // namespace engine
