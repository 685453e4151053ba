// Parses outside text as an answer or a master-data table would be, then
// walks every element the way the record decoder does: attributes, children
// by name, element text.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/io/Numbers.h"
#include "engine/io/Xml.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto doc = xml::Document::parse(text);
  if (!doc.ok()) {
    if (doc.error().empty() || doc.errorOffset() > size || doc.root()) __builtin_trap();
    return 0;
  }
  xml::Node root = doc.root();
  (void)xml::attribute(root, "event");
  // Depth-first without recursion: deep nesting must not matter here either.
  std::vector<xml::Node> pending { root };
  std::size_t visited = 0;
  while (!pending.empty() && visited < 100000) {
    xml::Node node = pending.back();
    pending.pop_back();
    ++visited;
    if (node.type() != pugi::node_element) __builtin_trap();
    (void)xml::attribute(node, "type");
    (void)xml::hasAttribute(node, "event");
    std::string value = xml::innerText(node);
    (void)numbers::parseInt(value);
    (void)numbers::parseFloat(value);
    for (xml::Node child : xml::elements(node)) {
      if (xml::firstChild(node, child.name()) == xml::Node()) __builtin_trap();
      pending.push_back(child);
    }
  }
  return 0;
}
