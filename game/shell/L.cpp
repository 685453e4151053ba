/*
 * Keeps the language table, the fonts and the start-up callback in static members and answers text
 * lookups from them. Control starts at init, which stores the host and callback; a routine on that
 * host later takes the table out of the cached locale bundle and passes its text to procData. The
 * table holds texts with their markers still in place, and these are restored on each lookup. init
 * has to come before initLocaleData, which needs the stored host.
 */
#include "shell/L.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Ascii.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/Resources.h"
#include "engine/ui/Caption.h"
#include "protocol/Setting.h"
#include "shell/Game.h"
#include "shell/Log.h"
#include "shell/StartupHooks.h"
#include "title/TextureLoader.h"

std::optional<L::Dict> L::dict;
std::shared_ptr<const engine::Font> L::koreanFont;
std::shared_ptr<const engine::Font> L::japanFont;
std::shared_ptr<const engine::Font> L::currentFont;
engine::Handle<engine::Component> L::mbLocale;
std::function<void()> L::callback;

namespace {

// Each match of the text as it came (what is put in is not searched again).
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search comes before any allocation, so a text without a match is left untouched.
  auto at = text.find(from);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  std::size_t done = 0;
  for (; at != std::string::npos; at = text.find(from, done)) {
    out.append(text, done, at - done);
    out.append(to);
    done = at + from.size();
  }
  out.append(text, done);
  text = std::move(out);
}

std::string restoreMarkers(std::string text) {
  text = L::restoreLineBreaks(std::move(text));
  replaceAll(text, ";", ",");
  return text;
}

// Undoes CSV-style quoting: "say ""hi""" in outer quotes becomes say "hi". A value that does not
// begin with a quote is returned as it is, doubled quotes included.
std::string unquote(std::string_view value) {
  if (value.empty() || value.front() != '"') return std::string(value);
  value.remove_prefix(1);
  if (!value.empty() && value.back() == '"') value.remove_suffix(1);
  std::string out(value);
  replaceAll(out, "\"\"", "\"");
  return out;
}

// Only the first comma separates, so the value may hold more of them: K,"a,b" stores a,b under K.
// A line without a comma, an empty one included, is skipped.
void addLine(L::Dict& table, std::string_view line) {
  const auto comma = line.find(',');
  if (comma == std::string_view::npos) return;
  // emplace keeps an existing key: the first line of a key wins.
  table.emplace(std::string(line.substr(0, comma)), unquote(line.substr(comma + 1)));
}

std::shared_ptr<const engine::Font> loadFont(std::string_view path) {
  auto font = std::dynamic_pointer_cast<const engine::Font>(
      engine::Resources::load(path, engine::AssetKind::Font));
  if (!font) Log::w("font missing", path);
  return font;
}

}  // namespace

std::optional<std::string> L::get(std::string_view key) {
  if (!dict) return std::nullopt;
  const auto it = dict->find(key);
  if (it == dict->end()) return std::nullopt;
  return restoreMarkers(it->second);
}

std::optional<std::string> L::get(std::string_view key, const std::vector<std::string>& args) {
  auto text = get(key);
  if (!text) return std::nullopt;
  // The table's markers are restored in the text alone: an argument (a
  // player's name holding ";" or "\\n") goes in as given.
  return replaceArgs(std::move(*text), args);
}

std::string L::replaceArgs(std::string text, const std::vector<std::string>& args) {
  // One pass over the text, so an argument holding "$1" is never read as a
  // placeholder itself.
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t mark = text.find('$', at);
    if (mark == std::string::npos) break;
    std::size_t end = mark + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    out.append(text, at, mark - at);
    // args.size() stands for "no such argument"; unless a valid index replaces it, the placeholder
    // is copied unchanged.
    std::size_t index = args.size();
    // A lone "$" has no digits and stays as text. The limit of nine digits keeps std::stoul within
    // range, since 999999999 fits in 32 bits.
    if (end > mark + 1 && end - mark - 1 <= 9)
      index = std::stoul(text.substr(mark + 1, end - mark - 1));
    if (index < args.size())
      out += args[index];
    else
      out.append(text, mark, end - mark);
    // Goes on after the digits: "$1 of $0" with the arguments a and b becomes "b of a", while
    // "$10" reads as index 10 and stays.
    at = end;
  }
  out.append(text, std::min(at, text.size()), std::string::npos);
  return out;
}

std::string L::restoreLineBreaks(std::string text) {
  replaceAll(text, "\\n", "\n");
  return text;
}

// The image folder follows the locale argument, but the font follows Setting::locale. The callback
// is kept after its run here, and procData runs it again, so it must bear more than one call.
void L::init(std::string_view locale, engine::Component* host, std::function<void()> onInit) {
  Setting::locale_image = "LOCALE_" + std::string(locale);
  callback = std::move(onInit);
  mbLocale = host;
  initFont(Setting::locale);
  if (callback) callback();
}

void L::initFont(std::string_view locale) {
  koreanFont = loadFont(kKoreanFontPath);
  japanFont = loadFont(kJapaneseFontPath);
  currentFont = locale == "JP" ? japanFont : koreanFont;
}

// The callback is taken by value because the routine goes on after its caller has returned; a
// reference could dangle by then.
engine::Routine L::getAndMakeDicLocale(std::function<void()> onLoaded) {
  const std::string bundleKey = "locale_" + engine::toLowerAscii(Setting::locale);
  // The bundle key is in lower case while the asset name keeps the setting's case: "JP" looks up
  // "locale_jp" and then loads "L_JP". A cached entry without a bundle counts as absent.
  const auto found = TextureLoader::cacheAssetBundle.find(bundleKey);
  if (found == TextureLoader::cacheAssetBundle.end() || !found->second) {
    Log::i("locale_error");
    co_return;
  }
  auto load = found->second->loadAssetAsync("L_" + Setting::locale, engine::AssetKind::Text);
  co_await load;
  const auto table = load->assetAs<engine::TextAsset>();
  if (!table) co_return;
  // Runs the callback kept by init before onLoaded gets its turn.
  procData(table->text());
  if (onLoaded) onLoaded();
}

void L::initLocaleData(std::function<void()> onLoaded) {
  engine::Component* host = mbLocale.get();
  if (!host) {
    Log::w("L::initLocaleData: no host");
    return;
  }
  host->startRoutine(getAndMakeDicLocale(std::move(onLoaded)));
}

void L::procData(std::optional<std::string_view> text) {
  if (!text) {
    Log::e("Locale Load Fail");
    if (callback) callback();
    return;
  }
  // The old table is destroyed here, so no reference into it may be held across a load; get
  // returns copies for its callers.
  dict.emplace();
  std::string_view rest = *text;
  while (!rest.empty()) {
    const auto lf = rest.find('\n');
    addLine(*dict, rest.substr(0, lf));
    // A last line without a line feed has just been added whole, and nothing remains to be
    // removed.
    if (lf == std::string_view::npos) break;
    rest.remove_prefix(lf + 1);
  }
  if (callback) callback();
}

void L::installStartupHooks() {
  StartupHooks::get().localeInit = [](const std::string& locale, Game& host,
                                      std::function<void()> onReady) {
    init(locale, &host, std::move(onReady));
  };
  // The captions of controls drawn without art read from the table too.
  engine::Caption::setLookup([](std::string_view key) { return get(key); });
}

void L::reset() {
  dict.reset();
  koreanFont.reset();
  japanFont.reset();
  currentFont.reset();
  mbLocale = nullptr;
  callback = nullptr;
}
