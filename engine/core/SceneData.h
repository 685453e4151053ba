#pragma once
// A scene file in compiled form: its JSON values laid out as one flat list
// of nodes and one pool of texts, so that building a scene walks plain
// arrays instead of a tree of maps, and a later run can read the form back
// from a file instead of parsing the text again.
//
// Values keep the kinds the JSON parser gave them (signed and unsigned
// integers, doubles) and object members keep the parser's order (by key, a
// repeated key holding its last value), so a scene built from this form is
// the scene built from the parsed text.
//
// bytes() / fromBytes() are the form kept on disk: a header with a mark, the
// layout version, the source text's size and hash, the counts and a
// checksum of the rest. fromBytes checks all of it and the structure of
// every node before handing anything out, so a truncated, damaged or stale
// file gives none and is never read past its end.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class SceneData {
public:
  enum class Kind : std::uint8_t {
    Null,
    False,
    True,
    Integer,
    Unsigned,
    Float,
    String,
    Array,
    Object
  };

  // Nesting deeper than this is not compiled (the caller builds from the
  // parsed text instead); it bounds every walk of the form.
  static constexpr int kMaxNesting = 256;

  // One value of the form; cheap to copy, valid while its SceneData lives.
  class Value {
  public:
    Kind kind() const;
    bool isObject() const { return kind() == Kind::Object; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isString() const { return kind() == Kind::String; }
    // The text of a string, else empty.
    std::string_view string() const;
    // A member of an object by key; none for a miss or a value that is no object.
    std::optional<Value> find(std::string_view key) const;
    // A number as the parsed value's get<float>() gives it; none for any other kind.
    std::optional<float> number() const;
    // The number as stored: an Integer's, an Unsigned's and a Float's own
    // value (0 for any other kind).
    std::int64_t integer() const;
    std::uint64_t unsignedInteger() const;
    double floating() const;
    // The element count of an array or member count of an object, else 0.
    std::uint32_t size() const;

    // f(Value) for each element of an array.
    template <class F>
    void forEachElement(F&& f) const {
      if (!isArray()) return;
      for (std::uint32_t i = m_index + 1; i < end(); i = Value { m_data, i }.end())
        f(Value { m_data, i });
    }
    // f(key, Value) for each member of an object, in order.
    template <class F>
    void forEachMember(F&& f) const {
      if (!isObject()) return;
      for (std::uint32_t i = m_index + 1; i < end(); i = Value { m_data, i + 1 }.end())
        f(Value { m_data, i }.string(), Value { m_data, i + 1 });
    }

    // The value as the JSON parser would have given it.
    nlohmann::json toJson() const;

  private:
    friend class SceneData;
    Value(const SceneData* data, std::uint32_t index) : m_data(data), m_index(index) {}
    // The index past this value and everything in it.
    std::uint32_t end() const;

    const SceneData* m_data;
    std::uint32_t m_index;
  };

  // None when the document nests deeper than kMaxNesting.
  static std::optional<SceneData> compile(const nlohmann::json& doc);
  Value root() const { return Value { this, 0 }; }

  // The form as stored, stamped with its source text's size and hash.
  std::string bytes(std::uint64_t sourceSize, std::uint64_t sourceHash) const;
  // None unless `bytes` is a whole, undamaged form stamped with this size and hash.
  static std::optional<SceneData> fromBytes(std::string_view bytes, std::uint64_t sourceSize,
                                            std::uint64_t sourceHash);
  // The same, read from a stream of `streamSize` bytes straight into the
  // form's own storage (no second copy of the file in memory).
  static std::optional<SceneData> readFrom(std::istream& in, std::uint64_t streamSize,
                                           std::uint64_t sourceSize, std::uint64_t sourceHash);

  // A fast 64-bit hash of a text (not for secrets): tells a changed file.
  static std::uint64_t hash(std::string_view text);
  // The same hash over a text handed in pieces of any size.
  class Hasher {
  public:
    void update(std::string_view piece);
    std::uint64_t finish() const;

  private:
    void block(const char* p);

    std::uint64_t m_lane[4] { 0x9E3779B97F4A7C15ULL, 0x9E3779B97F4A7C15ULL ^ 1,
                              0x9E3779B97F4A7C15ULL ^ 2, 0x9E3779B97F4A7C15ULL ^ 3 };
    char m_carry[32] {};
    std::size_t m_carried { 0 };
    std::uint64_t m_total { 0 };
  };

  std::size_t nodeCount() const { return m_nodes.size(); }

private:
  struct Node {
    Kind kind { Kind::Null };
    // Strings: the length; arrays and objects: the element or member count.
    std::uint32_t size { 0 };
    // Numbers: their bits; strings: the offset in the pool; arrays and
    // objects: the index past their last node.
    std::uint64_t value { 0 };
  };
  class Compiler;

  // Reads `n` bytes into `to`; false when they are not there.
  template <class Read>
  static std::optional<SceneData> load(Read&& read, std::uint64_t size, std::uint64_t sourceSize,
                                       std::uint64_t sourceHash);

  bool checkNodes() const;
  bool checkString(const Node& n) const;

  std::vector<Node> m_nodes;
  std::string m_pool;
};

}  // namespace engine
