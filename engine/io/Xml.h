#pragma once
// What the record decoder needs of XML, over pugixml: parse without
// throwing, walk element children in document order, read attributes and
// element text. Nodes are plain pugixml nodes; an absent node is the empty
// node (`!node`), on which every helper here gives an empty answer.
//
// Text that only indents (white space between elements) never becomes a
// node. White space that is the whole content of an element is kept, so
// "<name>  </name>" reads as two blanks. Comments, processing instructions
// and the DOCTYPE are dropped; CDATA sections count as text; the five XML
// entities and character references are expanded, an unknown entity
// reference is kept as written; line ends are normalised to LF.

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace engine::xml {

using Node = pugi::xml_node;

class Document {
public:
  // Never throws. On failure `ok()` is false, `error()` says why and
  // `errorOffset()` is the byte offset in `text` where parsing stopped.
  static Document parse(std::string_view text);

  bool ok() const { return m_error.empty(); }
  const std::string& error() const { return m_error; }
  std::size_t errorOffset() const { return m_errorOffset; }

  // The document element; the empty node when parsing failed.
  Node root() const;

private:
  std::unique_ptr<pugi::xml_document> m_document { std::make_unique<pugi::xml_document>() };
  std::string m_error;
  std::size_t m_errorOffset { 0 };
};

// The element children of a node, in document order (text and other nodes
// skipped): `for (xml::Node row : xml::elements(list))`.
class ElementRange {
public:
  class Iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Node;
    using difference_type = std::ptrdiff_t;
    using pointer = const Node*;
    using reference = const Node&;

    Iterator() = default;
    explicit Iterator(Node node) : m_node(node) {}
    const Node& operator*() const { return m_node; }
    const Node* operator->() const { return &m_node; }
    Iterator& operator++();
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return m_node == other.m_node; }

  private:
    Node m_node;
  };

  explicit ElementRange(Node parent) : m_parent(parent) {}
  Iterator begin() const;
  Iterator end() const { return Iterator(); }
  bool empty() const { return begin() == end(); }

private:
  Node m_parent;
};

ElementRange elements(Node parent);

// The first element child named exactly `name`; the empty node when none.
Node firstChild(Node parent, std::string_view name);

// The attribute's value; the empty text when the attribute is absent.
std::string_view attribute(Node element, std::string_view name);
bool hasAttribute(Node element, std::string_view name);

// All text under the element in document order (the text of nested
// elements included); "" for an empty element.
std::string innerText(Node element);

}  // namespace engine::xml
