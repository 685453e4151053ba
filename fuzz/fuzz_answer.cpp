// Decodes outside text as an answer, once the way the request queue does
// (one pass, falling back to the document parser) and once through a parsed
// document: both must find the same envelope and the same records.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/io/Xml.h"
#include "protocol/Bean.h"
#include "protocol/GameData.h"

namespace {

// The record both roads build, with one field of each kind: 32-bit, text, 64-bit and float. The
// text starts as "none", so a field that was never set can be told from one set to empty.
class Row : public Bean {
public:
  std::int32_t a { 0 };
  std::string b { "none" };
  std::int64_t c { 0 };
  float d { 0 };
  static void init() {
    Bean::setBeanFieldData<Row>("row", { Bean::field("a", &Row::a), Bean::field("b", &Row::b),
                                         Bean::field("c", &Row::c), Bean::field("d", &Row::d) });
  }
};

// A null pointer or a bean of another class on either side is a mismatch, even when both are null.
bool sameRow(const BeanPtr& x, const BeanPtr& y) {
  const auto* p = dynamic_cast<const Row*>(x.get());
  const auto* q = dynamic_cast<const Row*>(y.get());
  if (!p || !q) return false;
  // The float is compared by its bytes: a NaN then matches the same NaN, which == would deny, and
  // 0.0 differs from -0.0.
  return p->a == q->a && p->b == q->b && p->c == q->c &&
         std::memcmp(&p->d, &q->d, sizeof p->d) == 0;
}

bool sameValue(const ResponseData::Value& x, const ResponseData::Value& y) {
  // Equal indexes make the std::get on y below certain to succeed. A value that is neither a
  // record nor a list ends as a mismatch.
  if (x.index() != y.index()) return false;
  if (const auto* r = std::get_if<BeanPtr>(&x)) return sameRow(*r, std::get<BeanPtr>(y));
  const auto* l = std::get_if<BeanList>(&x);
  const auto* m = std::get_if<BeanList>(&y);
  if (!l || !m || l->size() != m->size()) return false;
  for (std::size_t i = 0; i < l->size(); ++i)
    if (!sameRow((*l)[i], (*m)[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Runs on the first input only, and must come before GameData::read so that "row" is a known
  // record by then.
  static const bool registered = [] {
    Row::init();
    return true;
  }();
  (void)registered;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const GameData::Answer answer = GameData::read(text);
  const engine::xml::Document doc = engine::xml::Document::parse(text);
  if (answer.ok != doc.ok()) __builtin_trap();
  if (!doc.ok()) return 0;

  engine::xml::Node root = doc.root();
  if (answer.event != engine::xml::attribute(root, "event")) __builtin_trap();
  ResponseData expected;
  bool fieldsOk = true;
  std::size_t names = 0;
  bool message = false;
  bool code = false;
  for (engine::xml::Node node : engine::xml::elements(root)) {
    const std::string_view name = node.name();
    // Names are matched in document order, before the special cases, so a message or an error code
    // counts here as well.
    if (names >= answer.elementNames.size() || answer.elementNames[names++] != name)
      __builtin_trap();
    // Only the first message is compared. In an answer with two, the second falls through the
    // tests below and adds nothing to expected, but its name has been counted.
    if (name == "message" && !message) {
      message = true;
      // messageType is an optional: if the answer has none, it differs even from an empty type and
      // traps.
      if (answer.messageType != std::string(engine::xml::attribute(node, "type")) ||
          answer.message != engine::xml::innerText(node))
        __builtin_trap();
      continue;
    }
    if (name == "server_error_code" && !code) {
      code = true;
      if (answer.serverErrorCode != engine::xml::innerText(node)) __builtin_trap();
      continue;
    }
    if (name == "row")
      expected.add("row", GameData::makeBeanFromXML(node, *Bean::classOf<Row>(), &fieldsOk));
    else if (name == "row_list")
      expected.add("row_list",
                   GameData::makeBeanListFromXML(node, *Bean::classOf<Row>(), &fieldsOk));
  }
  // The loop catches an element the answer missed; this catches a name, message or code that only
  // the answer has. fieldsOk gathers the outcome of all the row decoding above.
  if (names != answer.elementNames.size() || message != answer.messageType.has_value() ||
      code != answer.serverErrorCode.has_value() || fieldsOk != answer.fieldsOk)
    __builtin_trap();
  // Equal sizes must be settled first, because the loop moves a second iterator in step without
  // testing for its end.
  if (expected.size() != answer.data.size()) __builtin_trap();
  auto it = answer.data.entries().begin();
  for (const auto& [key, value] : expected.entries()) {
    if (it->first != key || !sameValue(it->second, value)) __builtin_trap();
    ++it;
  }
  return 0;
}
