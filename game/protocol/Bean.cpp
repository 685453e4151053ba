#include "protocol/Bean.h"

#include <map>

#include "shell/Log.h"

namespace {

struct Registry {
  std::map<std::type_index, std::unique_ptr<BeanClass>> dict;
  std::unordered_map<std::string_view, const BeanClass*> xmlTypeDict;
};

Registry& registry() {
  static Registry r;
  return r;
}

// The class a decoder is filling right now, so that the base setData need
// not look its own class up for every row.
thread_local const BeanClass* t_decoding = nullptr;

// The element's text without a copy when the element holds text only,
// which every field element of a server answer does.
std::string_view fieldText(engine::xml::Node element, std::string& scratch) {
  if (!element.first_child()) return element.value();
  scratch = engine::xml::innerText(element);
  return scratch;
}

// Field names are a few characters: comparing them in place beats a call
// into the C library for each field of each row.
bool sameName(const std::string& member, const char* name) {
  const char* m = member.c_str();
  while (*m != '\0' && *m == *name) {
    ++m;
    ++name;
  }
  return *m == *name;
}

bool sameName(const std::string& member, std::string_view name) {
  if (member.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (member[i] != name[i]) return false;
  return true;
}

// Which field a row's child fills. Only the first child of a field's name
// counts; rows are walked once, with the registration order tried first
// because servers keep it.
class FieldMatcher {
public:
  explicit FieldMatcher(const BeanClass& cls) : m_cls(cls) {
    std::vector<unsigned char>& buffer = seen();
    buffer.assign(cls.fields.size(), 0);
    m_filled = buffer.data();
  }

  // The field for a child of this name; null when there is none or it was
  // filled already.
  template <class Name>
  const BeanField* match(Name name) {
    const std::size_t count = m_cls.fields.size();
    std::size_t i = count;
    if (m_expected < count && sameName(m_cls.fields[m_expected].member, name)) {
      i = m_expected;
    } else {
      auto it = m_cls.index.find(std::string_view(name));
      if (it != m_cls.index.end()) i = it->second;
    }
    if (i == count || m_filled[i]) return nullptr;
    m_filled[i] = 1;
    m_expected = i + 1;
    return &m_cls.fields[i];
  }

private:
  // One buffer per thread, reused for every row.
  static std::vector<unsigned char>& seen() {
    thread_local std::vector<unsigned char> s;
    return s;
  }
  const BeanClass& m_cls;
  unsigned char* m_filled;
  std::size_t m_expected { 0 };
};

// Sets the field from its text; false (logged) when the text is not a
// number of the field's kind.
[[gnu::cold, gnu::noinline]] void logBadField(const BeanClass& cls, const BeanField& f,
                                              std::string_view text) {
  Log::e("[Bean] " + cls.name + "." + f.member + ": \"" + Log::escaped(text.substr(0, 64)) +
         "\" is not a " + (f.type == BeanField::Float ? "number" : "whole number"));
}

inline bool setField(Bean& record, const BeanClass& cls, const BeanField& f,
                     std::string_view text) {
  if (f.field(record, text, f)) return true;
  logBadField(cls, f, text);
  return false;
}

}  // namespace

bool Bean::addClass(BeanClass cls) {
  Registry& r = registry();
  if (r.dict.contains(cls.type)) {
    Log::e("[Bean] record class registered twice: " + cls.name);
    return false;
  }
  if (r.xmlTypeDict.contains(cls.name)) {
    Log::e("[Bean] element name registered twice: " + cls.name);
    return false;
  }
  auto owned = std::make_unique<BeanClass>(std::move(cls));
  std::vector<BeanField> unique;
  unique.reserve(owned->fields.size());
  for (BeanField& f : owned->fields) {
    bool repeated = false;
    for (const BeanField& u : unique) repeated = repeated || u.member == f.member;
    if (repeated) {
      Log::e("[Bean] field listed twice in " + owned->name + ": " + f.member);
      continue;
    }
    unique.push_back(std::move(f));
  }
  owned->fields = std::move(unique);
  for (std::size_t i = 0; i < owned->fields.size(); ++i)
    owned->index.emplace(owned->fields[i].member, i);
  const BeanClass* raw = owned.get();
  r.xmlTypeDict.emplace(raw->name, raw);
  r.dict.emplace(raw->type, std::move(owned));
  return true;
}

const BeanClass* Bean::findClass(std::string_view name) {
  const Registry& r = registry();
  auto it = r.xmlTypeDict.find(name);
  return it == r.xmlTypeDict.end() ? nullptr : it->second;
}

const BeanClass* Bean::findClass(std::type_index type) {
  const Registry& r = registry();
  auto it = r.dict.find(type);
  return it == r.dict.end() ? nullptr : it->second.get();
}

std::size_t Bean::registeredCount() {
  return registry().dict.size();
}

void Bean::reset() {
  Registry& r = registry();
  r.xmlTypeDict.clear();
  r.dict.clear();
}

const BeanClass* Bean::beanClass() const {
  return findClass(std::type_index(typeid(*this)));
}

bool Bean::setData(engine::xml::Node element) {
  const BeanClass* cls =
      t_decoding && t_decoding->type == std::type_index(typeid(*this)) ? t_decoding : beanClass();
  if (!cls) {
    Log::e(std::string("[Bean] record class not registered: ") + typeid(*this).name());
    return false;
  }
  return fillFields(*this, *cls, element);
}

bool Bean::fillFields(Bean& record, const BeanClass& cls, engine::xml::Node element) {
  if (cls.fields.empty()) return true;
  FieldMatcher matcher(cls);
  thread_local std::string scratch;
  bool ok = true;
  for (engine::xml::Node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const BeanField* f = matcher.match(child.name());
    if (!f || !f->field) continue;
    ok = setField(record, cls, *f, fieldText(child, scratch)) && ok;
  }
  return ok;
}

bool Bean::fillFields(Bean& record, const BeanClass& cls, engine::xml::Reader& reader) {
  using Token = engine::xml::Reader::Token;
  FieldMatcher matcher(cls);
  bool ok = true;
  // Children are read whole (one step, innerText, skip), so the next End
  // is the row's.
  while (true) {
    std::string_view name;
    std::string_view plain;
    if (reader.nextPlainChild(name, plain)) {
      const BeanField* f = matcher.match(name);
      if (f && f->field) ok = setField(record, cls, *f, plain) && ok;
      continue;
    }
    const Token t = reader.next();
    if (t == Token::End || t == Token::Error) return ok;
    if (t != Token::Start) continue;
    const BeanField* f = matcher.match(reader.name());
    if (!f || !f->field) {
      reader.skip();
      continue;
    }
    const std::string_view text = reader.innerText();
    if (reader.token() == Token::Error) return ok;
    ok = setField(record, cls, *f, text) && ok;
  }
}

bool Bean::decodeAs(Bean& record, const BeanClass& cls, engine::xml::Node element) {
  const BeanClass* outer = t_decoding;
  t_decoding = &cls;
  const bool ok = record.setData(element);
  t_decoding = outer;
  return ok;
}
