#pragma once
// The player-facing texts of the current language, by key, and the font of
// that language. The table is a text asset in the locale bundle, so it is
// only there once the title has downloaded the bundles; until then every
// lookup finds nothing and the built-in texts of ConstMsg stand in.
//
// Stored texts use three markers: a backslash followed by "n" is a line
// break, ";" stands for "," and "$0", "$1", ... are placeholders.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class L {
public:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view> {}(s); }
  };
  using Dict = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

  // The text of key with line breaks and commas restored; none while no
  // table is loaded or when the table lacks key.
  static std::optional<std::string> get(std::string_view key);
  // The same with "$0", "$1", ... replaced by args in one pass; the
  // arguments go in as given (no placeholder or marker inside one is read).
  static std::optional<std::string> get(std::string_view key, const std::vector<std::string>& args);

  // Sets the folder of localised images, keeps host and callback, chooses
  // the font (by the build's locale) and runs callback at once. The table
  // itself is loaded later, by getAndMakeDicLocale.
  static void init(std::string_view locale, engine::Component* host,
                   std::function<void()> callback);
  // Loads both fonts; "JP" chooses the Japanese one, anything else Korean.
  static void initFont(std::string_view locale);
  // Loads the table from the locale bundle and parses it, then runs
  // callback. Without the bundle it logs "locale_error" and ends without
  // running callback; without the text asset it ends silently.
  static engine::Routine getAndMakeDicLocale(std::function<void()> callback);
  // Starts that routine on the host kept by init.
  static void initLocaleData(std::function<void()> callback);
  // Parses a table text into a new table that replaces the old one at once,
  // then runs the callback kept by init. No text: "Locale Load Fail" is
  // logged, the init callback runs and the table stays.
  static void procData(std::optional<std::string_view> text);

  // "$" followed by the decimal digits of an index becomes that argument, in
  // one pass over the text. A placeholder ends where its digits end, so "$1"
  // does not match the start of "$10"; one without its argument stays.
  static std::string replaceArgs(std::string text, const std::vector<std::string>& args);
  // Backslash-n pairs become line breaks.
  static std::string restoreLineBreaks(std::string text);

  // Fills the root object's start-up slot that prepares the texts with init.
  static void installStartupHooks();

  // Forgets the table, fonts, host and callback (tests).
  static void reset();

  static std::optional<Dict> dict;
  static std::shared_ptr<const engine::Font> koreanFont;
  static std::shared_ptr<const engine::Font> japanFont;
  static std::shared_ptr<const engine::Font> currentFont;
  static engine::Handle<engine::Component> mbLocale;
  static std::function<void()> callback;

  static constexpr std::string_view kKoreanFontPath = "Fonts/NanumGothicExtraBold";
  static constexpr std::string_view kJapaneseFontPath = "Fonts/corp_round_v1";
};
