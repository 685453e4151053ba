#pragma once
// The base of every server record, and the registry that maps XML element
// names to record classes and their fields. A record class declares its
// fields once, as a table of element name and member, and registers it from
// its static init():
//
//   class Card : public Bean {
//   public:
//     std::int32_t card_id { 0 };
//     std::string name;
//     std::int64_t reg_date { 0 };
//     float rate { 0 };
//     static void init() {
//       Bean::setBeanFieldData<Card>("card", { Bean::field("card_id", &Card::card_id),
//                                              Bean::field("name", &Card::name),
//                                              Bean::field("reg_date", &Card::reg_date),
//                                              Bean::field("rate", &Card::rate) });
//     }
//   };
//
// Decoding fills each listed field from the record element's first child of
// the same name; fields whose child is absent keep their initial values.
// Member types: std::int32_t (kind 0), std::string (1), std::int64_t (2),
// float (3) and bool (4: listed but never filled from an answer). Any other
// member type does not compile.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/io/Numbers.h"
#include "engine/io/Xml.h"
#include "engine/io/XmlReader.h"

class Bean;

// Bean/BeanField: one field descriptor.
struct BeanField {
  enum Kind : int { Int = 0, String = 1, Long = 2, Float = 3, Bool = 4 };
  using Setter = bool (*)(Bean& record, std::string_view text, const BeanField& self);

  // The field's element name, which is also its member name.
  std::string member;
  int type { Int };
  // Sets the field of a record of the registered class from an element's
  // text; false (field unchanged) when the text is not a number of the
  // field's kind. Null for kind 4. A plain function over the stored member
  // pointer: it runs for every field of every row of every table.
  Setter field { nullptr };
  std::array<unsigned char, 16> memberPtr {};

  bool set(Bean& record, std::string_view text) const {
    return field ? field(record, text, *this) : true;
  }
};

// Everything the decoder knows of one registered record class.
struct BeanClass {
  std::string name;  // the element name
  std::type_index type { typeid(void) };
  std::function<std::shared_ptr<Bean>()> create;
  std::vector<BeanField> fields;  // registration order
  // Field index by element name, for decoding rows in one pass.
  std::unordered_map<std::string_view, std::size_t> index;
  // The class reads its rows in its own setData (which sees the row as a
  // parsed element) instead of by the field table alone.
  bool ownSetData { false };
};

class Bean {
public:
  virtual ~Bean() = default;

  // Fills the registered fields from the element's children. Returns false
  // when some field's text did not parse (that field keeps its value and
  // the problem is logged); the other fields are still filled. A record
  // class that overrides this calls the base first and keeps its result.
  virtual bool setData(engine::xml::Node element);

  // The registered class of this record; null for an unregistered one.
  const BeanClass* beanClass() const;

  // A descriptor for one member of record class T.
  template <class T, class M>
  static BeanField field(std::string name, M T::*member);

  // Registers record class T under its element name with the given fields.
  // A name or class registered twice is a build error: logged, and the
  // first registration is kept (returns false).
  template <class T>
  static bool setBeanFieldData(std::string name, std::vector<BeanField> fields);

  // xmlTypeDict: element name -> class; null when not registered.
  static const BeanClass* findClass(std::string_view name);
  // dict: class -> descriptors; null when not registered.
  static const BeanClass* findClass(std::type_index type);
  template <class T>
  static const BeanClass* classOf() {
    return findClass(std::type_index(typeid(T)));
  }
  // revTypeDict: the element name of class T; empty when not registered.
  template <class T>
  static std::string elementName() {
    const BeanClass* c = classOf<T>();
    return c ? c->name : std::string();
  }
  static std::size_t registeredCount();
  // Forgets every registration (GameData::init starts from here; tests).
  static void reset();

  // Fills `record` from `element` by the descriptors of `cls` (the base
  // setData, usable for any class). False when some field did not parse.
  static bool fillFields(Bean& record, const BeanClass& cls, engine::xml::Node element);
  // The same from a reader standing on the row's start, reading on through
  // the row's end. A reader that fails inside leaves token() Error.
  static bool fillFields(Bean& record, const BeanClass& cls, engine::xml::Reader& reader);
  // record.setData(element) for a record of class `cls`.
  static bool decodeAs(Bean& record, const BeanClass& cls, engine::xml::Node element);

  // A decimal integer of the field's type, as engine::numbers parses it;
  // plain short digit runs (nearly every field) are read directly.
  template <class Int>
  static std::optional<Int> parseWhole(std::string_view text) {
    constexpr std::size_t kSafeDigits = sizeof(Int) == 4 ? 9 : 18;
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t digits = text.size() - i;
    if (digits == 0 || digits > kSafeDigits) return slowWhole<Int>(text);
    Int value = 0;
    for (; i < text.size(); ++i) {
      const unsigned d = static_cast<unsigned char>(text[i]) - '0';
      if (d > 9) return slowWhole<Int>(text);
      value = static_cast<Int>(value * 10 + static_cast<Int>(d));
    }
    return text[0] == '-' ? static_cast<Int>(-value) : value;
  }

  // A decimal number as engine::numbers parses it; plain short decimals
  // ("-12.5", nearly every float field) are read directly, exactly: a
  // mantissa below 2^24 divided by an exact power of ten rounds once.
  static std::optional<float> parseDecimal(std::string_view text) {
    static constexpr float kPow10[] = { 1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                        1e6f, 1e7f, 1e8f, 1e9f, 1e10f };
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    std::uint32_t mantissa = 0;
    int digits = 0;
    int fraction = -1;  // digits after the point; -1 before it
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '.' && fraction < 0 && digits > 0) {
        fraction = 0;
        continue;
      }
      const unsigned d = static_cast<unsigned char>(c) - '0';
      if (d > 9 || ++digits > 7) return engine::numbers::parseFloat(text);
      mantissa = mantissa * 10 + d;
      if (fraction >= 0) ++fraction;
    }
    if (digits == 0 || fraction == 0) return engine::numbers::parseFloat(text);
    const float value = static_cast<float>(mantissa) / kPow10[fraction < 0 ? 0 : fraction];
    return text[0] == '-' ? -value : value;
  }

private:
  template <class Int>
  static std::optional<Int> slowWhole(std::string_view text) {
    if constexpr (sizeof(Int) == 4)
      return engine::numbers::parseInt(text);
    else
      return engine::numbers::parseInt64(text);
  }
  static bool addClass(BeanClass cls);
};

// --- Implementation ---

namespace bean_detail {

template <class T, class M>
M T::*memberOf(const BeanField& f) {
  M T::*member;
  std::memcpy(&member, f.memberPtr.data(), sizeof member);
  return member;
}

template <class T, class M>
bool setField(Bean& b, std::string_view text, const BeanField& f) {
  M& target = static_cast<T&>(b).*memberOf<T, M>(f);
  if constexpr (std::is_same_v<M, std::string>) {
    target.assign(text);
    return true;
  } else {
    std::optional<M> v;
    if constexpr (std::is_same_v<M, float>)
      v = Bean::parseDecimal(text);
    else
      v = Bean::parseWhole<M>(text);
    if (v) target = *v;
    return v.has_value();
  }
}

}  // namespace bean_detail

template <class T, class M>
BeanField Bean::field(std::string name, M T::*member) {
  static_assert(std::is_base_of_v<Bean, T>, "records derive from Bean");
  static_assert(sizeof member <= sizeof(BeanField::memberPtr));
  BeanField f;
  f.member = std::move(name);
  std::memcpy(f.memberPtr.data(), &member, sizeof member);
  if constexpr (std::is_same_v<M, std::int32_t>) {
    f.type = BeanField::Int;
  } else if constexpr (std::is_same_v<M, std::string>) {
    f.type = BeanField::String;
  } else if constexpr (std::is_same_v<M, std::int64_t>) {
    f.type = BeanField::Long;
  } else if constexpr (std::is_same_v<M, float>) {
    f.type = BeanField::Float;
  } else if constexpr (std::is_same_v<M, bool>) {
    f.type = BeanField::Bool;
  } else {
    static_assert(sizeof(M) == 0, "record fields are int32, int64, float, bool or std::string");
  }
  if constexpr (!std::is_same_v<M, bool>) f.field = &bean_detail::setField<T, M>;
  return f;
}

template <class T>
bool Bean::setBeanFieldData(std::string name, std::vector<BeanField> fields) {
  static_assert(std::is_base_of_v<Bean, T>, "records derive from Bean");
  static_assert(std::is_default_constructible_v<T>, "records are default-constructible");
  BeanClass cls;
  cls.name = std::move(name);
  cls.type = std::type_index(typeid(T));
  cls.create = [] { return std::make_shared<T>(); };
  cls.fields = std::move(fields);
  cls.ownSetData = !std::is_same_v<decltype(&T::setData), bool (Bean::*)(engine::xml::Node)>;
  return addClass(std::move(cls));
}
