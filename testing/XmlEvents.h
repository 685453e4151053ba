#pragma once
// The document element of an XML text as one line of events, read once
// through the document parser and once through the one-pass reader, so a
// test or fuzz target can check that both read a text the same way:
// "<name a=v>" for a start with its attributes, "'text'" for each non-empty
// text, "</>" for an end. Header-only: the fuzz targets use it too.

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Xml.h"
#include "engine/io/XmlReader.h"

namespace testing_xml {

struct Events {
  bool ok { false };
  std::string line;
};

inline void addText(std::string& line, std::string_view text) {
  if (text.empty()) return;
  line += '\'';
  line += text;
  line += '\'';
}

inline Events documentEvents(std::string_view text) {
  Events out;
  const auto doc = engine::xml::Document::parse(text);
  out.ok = doc.ok();
  if (!out.ok || !doc.root()) return out;
  // Depth first without recursion; the attributes are read by name, first
  // of a name wins, as the reader's lookup does.
  struct Step {
    engine::xml::Node node;
    bool closing;
  };
  std::vector<Step> todo { { doc.root(), false } };
  while (!todo.empty()) {
    const Step step = todo.back();
    todo.pop_back();
    if (step.closing) {
      out.line += "</>";
      continue;
    }
    const engine::xml::Node node = step.node;
    if (node.type() != pugi::node_element) {
      addText(out.line, node.value());
      continue;
    }
    out.line += '<';
    out.line += node.name();
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
      out.line += ' ';
      out.line += a.name();
      out.line += '=';
      out.line += engine::xml::attribute(node, a.name());
    }
    out.line += '>';
    addText(out.line, node.value());
    todo.push_back({ node, true });
    std::vector<engine::xml::Node> children;
    for (engine::xml::Node c = node.first_child(); c; c = c.next_sibling()) children.push_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it) todo.push_back({ *it, false });
  }
  return out;
}

// The reader's events for the same element; the attributes are listed in
// the order the document parser gives, looked up through the reader.
inline Events readerEvents(std::string_view text) {
  Events out;
  const auto doc = engine::xml::Document::parse(text);
  engine::xml::Reader reader(text);
  using Token = engine::xml::Reader::Token;
  // Start nodes of the document parser, in order, for the attribute names.
  std::vector<engine::xml::Node> starts;
  if (doc.ok() && doc.root()) {
    std::vector<engine::xml::Node> todo { doc.root() };
    while (!todo.empty()) {
      engine::xml::Node n = todo.back();
      todo.pop_back();
      starts.push_back(n);
      std::vector<engine::xml::Node> kids;
      for (engine::xml::Node c : engine::xml::elements(n)) kids.push_back(c);
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.push_back(*it);
    }
  }
  std::size_t nextStart = 0;
  bool inRoot = false;
  bool rootDone = false;
  for (Token t = reader.next(); t != Token::Done; t = reader.next()) {
    if (t == Token::Error) return out;
    if (rootDone) continue;
    if (t == Token::Start) {
      inRoot = true;
      out.line += '<';
      out.line += reader.name();
      if (nextStart < starts.size()) {
        const engine::xml::Node n = starts[nextStart++];
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
          out.line += ' ';
          out.line += a.name();
          out.line += '=';
          out.line += reader.attribute(a.name());
        }
      }
      out.line += '>';
    } else if (t == Token::End) {
      out.line += "</>";
      rootDone = reader.depth() == 0;
    } else if (t == Token::Text && inRoot) {
      addText(out.line, reader.text());
    }
  }
  out.ok = true;
  return out;
}

}  // namespace testing_xml
