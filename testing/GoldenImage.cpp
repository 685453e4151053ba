/*
 * Compares a drawn frame with a kept PNG and answers with an empty string for a match, else with
 * the reason. compareGolden either saves the frame as the new picture or hands over to
 * compareGoldenOnly, which decodes the file, checks the sizes and then counts differing pixels.
 */
#include "testing/GoldenImage.h"

#include <cstdlib>

#include "engine/io/Files.h"
#include "engine/io/ImageDecoder.h"
#include "engine/render/Frame.h"

namespace testkit {

namespace {

// A channel may differ by the rounding of a blend, and this many pixels may
// differ more: one digit of a small number is some tens of pixels, a badge
// some hundreds.
constexpr int kChannelTolerance = 2;
constexpr long kPixelBudget = 8;

}  // namespace

std::filesystem::path goldenFolder() {
  return std::filesystem::path(CLIENT_TESTING_DIR) / "fixtures" / "golden";
}

std::string compareGolden(const engine::Frame& frame, const std::string& name) {
  const auto file = goldenFolder() / (name + ".png");
  // Being set is enough, even to 0; the frame is then saved without being compared.
  if (std::getenv("CLIENT_UPDATE_GOLDENS"))
    return frame.savePng(file) ? std::string() : "cannot write " + file.string();
  return compareGoldenOnly(frame, name);
}

std::string compareGoldenOnly(const engine::Frame& frame, const std::string& name) {
  const auto file = goldenFolder() / (name + ".png");
  const auto bytes = engine::files::readBytes(file);
  if (!bytes) return "no kept picture " + file.string() + " (scripts/update-goldens makes it)";
  const auto kept = engine::ImageDecoder::decode(name, *bytes);
  if (!kept.texture) return file.string() + ": " + kept.error;
  const engine::Texture& t = *kept.texture;
  if (t.width() != frame.width() || t.height() != frame.height())
    return name + ": kept " + std::to_string(t.width()) + " x " + std::to_string(t.height()) +
           ", drawn " + std::to_string(frame.width()) + " x " + std::to_string(frame.height());
  // Bytes from one kept pixel to the next; alpha is skipped over, not compared.
  const int channels = t.format() == engine::PixelFormat::RGBA32 ? 4 : 3;
  const auto& px = t.pixels();
  long differing = 0;
  std::string first;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const engine::Rgba p = frame.pixel(x, y);
      // Rows lie end to end: at width 10 with 3 channels, pixel (2, 1) starts at byte (1 * 10 + 2)
      // * 3 = 36.
      const std::uint8_t* k = px.data() + (std::size_t(y) * std::size_t(t.width()) + std::size_t(x)) *
                                              std::size_t(channels);
      // A kept 100 matches a drawn 98 to 102; one channel beyond that makes the pixel differ.
      const bool same = std::abs(int(p.r) - k[0]) <= kChannelTolerance &&
                        std::abs(int(p.g) - k[1]) <= kChannelTolerance &&
                        std::abs(int(p.b) - k[2]) <= kChannelTolerance;
      if (same) continue;
      if (differing++ == 0) first = " (first at " + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  // Eight differing pixels still pass, nine fail.
  if (differing <= kPixelBudget) return {};
  // The drawn picture is kept beside the temporary files, to be looked at.
  const auto drawn = std::filesystem::temp_directory_path() / ("golden-" + name + "-drawn.png");
  // A failed save only drops this hint; the mismatch is still reported.
  const std::string where = frame.savePng(drawn) ? "; drawn: " + drawn.string() : "";
  return name + ": " + std::to_string(differing) + " pixels differ from the kept picture" + first +
         where;
}

}  // namespace testkit
