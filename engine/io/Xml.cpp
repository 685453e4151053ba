#include "engine/io/Xml.h"

#include <algorithm>

namespace engine::xml {
namespace {

// A text that opens an element is kept on the element itself (its value)
// instead of in a child node: a field element is then one node, which
// halves the nodes of a master table and the steps to read a field.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

bool isText(Node node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

Node nextElement(Node node) {
  while (node && node.type() != pugi::node_element) node = node.next_sibling();
  return node;
}

pugi::xml_attribute findAttribute(Node element, std::string_view name) {
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    if (name == a.name()) return a;
  }
  return {};
}

}  // namespace

Document Document::parse(std::string_view text) {
  Document doc;
  pugi::xml_parse_result result =
      doc.m_document->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  if (!result) {
    doc.m_error = result.description();
    // pugixml may point one past the end when the text stops inside a tag.
    doc.m_errorOffset =
        std::min(std::size_t(std::max<std::ptrdiff_t>(result.offset, 0)), text.size());
    doc.m_document->reset();
  }
  return doc;
}

Node Document::root() const {
  return m_document ? m_document->document_element() : Node();
}

ElementRange::Iterator& ElementRange::Iterator::operator++() {
  m_node = nextElement(m_node.next_sibling());
  return *this;
}

ElementRange::Iterator ElementRange::begin() const {
  return Iterator(nextElement(m_parent.first_child()));
}

ElementRange elements(Node parent) {
  return ElementRange(parent);
}

Node firstChild(Node parent, std::string_view name) {
  for (Node child : elements(parent)) {
    if (name == child.name()) return child;
  }
  return {};
}

std::string_view attribute(Node element, std::string_view name) {
  pugi::xml_attribute a = findAttribute(element, name);
  return a ? std::string_view(a.value()) : std::string_view();
}

bool hasAttribute(Node element, std::string_view name) {
  return bool(findAttribute(element, name));
}

std::string innerText(Node element) {
  Node first = element.first_child();
  // The common field element holds its text and nothing else.
  if (!first) return element.value();
  // Walk without recursion: outside input may nest deeply. An element's own
  // value is the text that opens it.
  std::string out = element.value();
  Node node = first;
  while (node && node != element) {
    if (isText(node) || node.type() == pugi::node_element) out += node.value();
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != element && !node.next_sibling()) node = node.parent();
    if (node != element) node = node.next_sibling();
  }
  return out;
}

}  // namespace engine::xml
