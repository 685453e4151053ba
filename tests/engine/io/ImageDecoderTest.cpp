/*
 * Runs picture files and deliberately damaged copies through the decoder and checks the texture or
 * the error text that comes back. The damaged copies are made in memory by overwriting PNG header
 * fields at fixed offsets, so the picture files stay untouched. Decoding at once and decoding on
 * first use are held against each other, and the last tests cover the decoder registry and the
 * bounds of sprites cut from a texture.
 */
#include "engine/io/ImageDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/io/Files.h"

using namespace engine;

namespace {

// A picture that cannot be read marks the test as failed but does not stop it: the caller goes on
// with an empty vector.
std::vector<std::uint8_t> fixture(const std::string& name) {
  auto bytes =
      files::readBytes(std::string(CLIENT_TESTING_DIR) + "/fixtures/resources/Textures/" + name);
  EXPECT_TRUE(bytes.has_value()) << name;
  return bytes.value_or(std::vector<std::uint8_t> {});
}

// Overwrites four bytes with the highest first, as PNG stores its numbers: 9000 is 0x2328 and
// becomes 00 00 23 28. at() throws when the buffer is too short for the offset.
void putBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = std::uint8_t(value >> (24 - 8 * i));
}

}  // namespace

TEST(ImageDecoder, DecodesPngAndJpegWithSizeAndFormat) {
  struct Case {
    const char* file;
    int width, height;
    PixelFormat format;
  };
  // The grey picture is expected with three channels, so grey is widened to RGB and has no format
  // of its own here.
  const Case cases[] = {
    { "rgba.png", 2, 2, PixelFormat::RGBA32 },
    { "rgb.png", 3, 2, PixelFormat::RGB24 },
    { "grey.png", 2, 1, PixelFormat::RGB24 },
    { "photo.jpg", 16, 8, PixelFormat::RGB24 },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto result = ImageDecoder::decode(c.file, fixture(c.file));
    ASSERT_TRUE(result.texture) << result.error;
    EXPECT_EQ(result.texture->name(), c.file);
    EXPECT_EQ(result.texture->width(), c.width);
    EXPECT_EQ(result.texture->height(), c.height);
    EXPECT_EQ(result.texture->format(), c.format);
    const std::size_t channels = c.format == PixelFormat::RGBA32 ? 4 : 3;
    // Rows carry no padding: rgb.png gives 3 * 2 * 3 = 18 bytes, although its rows of 9 bytes are
    // not a multiple of four.
    EXPECT_EQ(result.texture->pixels().size(), std::size_t(c.width * c.height) * channels);
  }
}

TEST(ImageDecoder, KeepsPixelValuesAndAlpha) {
  auto png = ImageDecoder::decode("rgba", fixture("rgba.png")).texture;
  ASSERT_TRUE(png);
  const auto& p = png->pixels();
  // The first row, two pixels of four bytes: opaque red, then green at alpha 128. Green stays 255,
  // so colours are not multiplied by alpha.
  EXPECT_EQ(std::vector<std::uint8_t>(p.begin(), p.begin() + 8),
            (std::vector<std::uint8_t> { 255, 0, 0, 255, 0, 255, 0, 128 }));

  // Left block red, right block blue; JPEG is lossy, so only roughly.
  auto jpeg = ImageDecoder::decode("photo", fixture("photo.jpg")).texture;
  ASSERT_TRUE(jpeg);
  const auto& j = jpeg->pixels();
  // Byte offset of pixel 12 in the first row, at three bytes a pixel. The picture is 16 wide, so
  // column 12 lies well inside the right half, away from the blurred border between the colours.
  const std::size_t right = 12 * 3;
  EXPECT_GT(j[0], 240);
  EXPECT_LT(j[2], 15);
  EXPECT_LT(j[right], 15);
  EXPECT_GT(j[right + 2], 240);
}

TEST(ImageDecoder, GarbageGivesNullWithReason) {
  auto png = fixture("rgba.png");
  auto half = std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2);
  auto signatureOnly = std::vector<std::uint8_t>(png.begin(), png.begin() + 8);
  // In a PNG the 8 signature bytes are followed by the IHDR length and type, which puts the width
  // at 16 and the height at 20. The IHDR checksum is left as it was, so the "too large" expected
  // further down also shows that the size is what gets reported, not a checksum mismatch.
  auto huge = png;
  putBigEndian(huge, 16, 9000);  // IHDR width: within the format, past our limit
  putBigEndian(huge, 20, 9000);  // IHDR height
  auto tooManyPixels = png;
  putBigEndian(tooManyPixels, 16, 8000);  // each side within the limit,
  putBigEndian(tooManyPixels, 20, 8001);  // 64 008 000 pixels in all
  auto zeroWide = png;
  putBigEndian(zeroWide, 16, 0);
  // The first chunk after the header claims about 2 GB.
  auto forgedChunk = png;
  // IHDR ends after 33 bytes (8 + 4 + 4 + 13 + 4), so this is the length field of the next chunk.
  putBigEndian(forgedChunk, 33, 0x89500A11);
  const std::string gifText = "GIF89a\x01\x00\x01\x00";
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
    { "empty", {} },
    { "text", { 'h', 'e', 'l', 'l', 'o' } },
    { "half a png", half },
    { "png signature alone", signatureOnly },
    { "jpeg markers alone", { 0xFF, 0xD8, 0xFF, 0xD9 } },
    { "another format", std::vector<std::uint8_t>(gifText.begin(), gifText.end()) },
    { "forged huge size", huge },
    { "too many pixels", tooManyPixels },
    { "zero width", zeroWide },
    { "forged chunk length", forgedChunk },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto result = ImageDecoder::decode("bad", c.bytes);
    EXPECT_FALSE(result.texture);
    // The reason has to carry the name passed to decode(), so that a log line tells which picture
    // failed.
    EXPECT_NE(result.error.find("bad"), std::string::npos) << result.error;
  }
  // The table accepts any reason; these three pin down which check refused the picture.
  EXPECT_NE(ImageDecoder::decode("x", huge).error.find("too large"), std::string::npos);
  EXPECT_NE(ImageDecoder::decode("x", forgedChunk).error.find("past the end"), std::string::npos);
  EXPECT_NE(ImageDecoder::decode("x", tooManyPixels).error.find("8000x8001 is too large"),
            std::string::npos);
}

// Size and format are compared before pixels() is called on the later texture, so they must be
// known without its pixels.
TEST(ImageDecoder, OnUseGivesTheSameTextureAndDecodesWhenPixelsAreAsked) {
  for (const char* file : { "rgba.png", "rgb.png", "grey.png", "photo.jpg" }) {
    SCOPED_TRACE(file);
    const auto now = ImageDecoder::decode(file, fixture(file)).texture;
    const auto later = ImageDecoder::decodeOnUse(file, fixture(file)).texture;
    ASSERT_TRUE(now && later);
    EXPECT_EQ(later->name(), now->name());
    EXPECT_EQ(later->width(), now->width());
    EXPECT_EQ(later->height(), now->height());
    EXPECT_EQ(later->format(), now->format());
    EXPECT_EQ(later->pixels(), now->pixels());
  }

  // A header the checks refuse is refused at once, with the same reason.
  auto huge = fixture("rgba.png");
  putBigEndian(huge, 16, 9000);
  const std::vector<std::uint8_t> text { 'h', 'e', 'l', 'l', 'o' };
  for (const auto& bytes : { huge, text }) {
    const auto result = ImageDecoder::decodeOnUse("bad", bytes);
    EXPECT_FALSE(result.texture);
    // Comparing whole texts keeps the two entry points from drifting apart in what they refuse and
    // how they say it.
    EXPECT_EQ(result.error, ImageDecoder::decode("bad", bytes).error);
  }

  // A whole header over a damaged body: measured now, no pixels later, logged then.
  auto damaged = fixture("rgba.png");
  // Starts ten bytes past the end of IHDR, so the size fields stay intact and only what follows
  // them is spoiled.
  for (std::size_t i = 43; i < 59; ++i) damaged.at(i) = 0xFF;
  EXPECT_FALSE(ImageDecoder::decode("damaged", damaged).texture);
  // Drops earlier messages, so that the check for silence below sees only what decodeOnUse() and
  // width() write.
  Console::clear();
  const auto texture = ImageDecoder::decodeOnUse("damaged", damaged).texture;
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 2);
  EXPECT_FALSE(Console::contains("damaged"));
  // This call is what triggers the decoding, so it has to come before the check for the logged
  // message.
  EXPECT_TRUE(texture->pixels().empty());
  EXPECT_TRUE(Console::contains("cannot decode picture 'damaged'"));
}

TEST(ImageDecoder, IsTheRegisteredTextureDecoder) {
  // Must run before AssetDecoders::decode, which is given only the kind and so depends on what is
  // registered for it.
  ImageDecoder::registerTextureDecoder();
  auto asset = AssetDecoders::decode(AssetKind::Texture, "rgb", fixture("rgb.png"));
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->kind(), AssetKind::Texture);
  EXPECT_EQ(static_cast<Texture&>(*asset).width(), 3);
  EXPECT_FALSE(
      AssetDecoders::decode(AssetKind::Texture, "junk", std::vector<std::uint8_t> { 1, 2 }));
}

// With only a texture given, the sprite covers all of it, pivots at the centre, has 100 pixels per
// unit and takes the texture's name.
TEST(ImageDecoder, SpriteMustLieInsideItsTexture) {
  auto texture = std::make_shared<Texture>("t", 8, 4, PixelFormat::RGBA32);
  auto whole = makeSprite(texture);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->rect(), (Rect { 0, 0, 8, 4 }));
  EXPECT_EQ(whole->pivot(), (Vec2 { 0.5f, 0.5f }));
  EXPECT_EQ(whole->pixelsPerUnit(), 100.0f);
  EXPECT_EQ(whole->name(), "t");

  // Ends exactly on the right edge, 4 + 4 = 8, which still counts as inside.
  auto corner = makeSprite(texture, { 4, 0, 4, 4 }, { 0, 0 }, 50, "corner");
  ASSERT_TRUE(corner);
  EXPECT_EQ(corner->name(), "corner");
  EXPECT_EQ(corner->pixelsPerUnit(), 50.0f);

  // In turn: 5 + 4 = 9 passes the width of 8, a negative x, a width of zero, and 2 + 3 = 5 passes
  // the height of 4.
  const Rect outside[] = { { 5, 0, 4, 4 }, { -1, 0, 2, 2 }, { 0, 0, 0, 4 }, { 0, 2, 8, 3 } };
  for (const auto& r : outside) EXPECT_FALSE(makeSprite(texture, r)) << r.x << "," << r.y;
  // The rectangle and pivot are fine here; zero pixels per unit is refused by itself.
  EXPECT_FALSE(makeSprite(texture, { 0, 0, 1, 1 }, { 0.5f, 0.5f }, 0));
  EXPECT_FALSE(makeSprite(nullptr));
}
