#include <gtest/gtest.h>

#include <filesystem>

#include "../ui/UiFixture.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/ImageDecoder.h"
#include "engine/render/Drawing.h"
#include "engine/render/Frame.h"
#include "engine/render/RichText.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Caption.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

namespace engine {
namespace {

using uitest::UiFixture;

// A picture whose left half is red and right half blue.
std::shared_ptr<const Texture> halves(int w = 4, int h = 2) {
  std::vector<std::uint8_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool left = x < w / 2;
      px.insert(px.end(), { std::uint8_t(left ? 255 : 0), 0, std::uint8_t(left ? 0 : 255), 255 });
    }
  return std::make_shared<Texture>("halves", w, h, PixelFormat::RGBA32, std::move(px));
}

std::shared_ptr<const Sprite> halvesSprite() {
  auto t = halves();
  return std::make_shared<Sprite>("halves", t, Rect { 0, 0, 4, 2 });
}

class SceneRendererTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    frame = Frame::create(1280, 720);
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override { Drawing::disable(); }

  // Screen pixel from a canvas position (origin at the screen centre, y up).
  Rgba at(float x, float y) const { return frame->pixel(int(640 + x), int(360 - y)); }

  Image* block(const char* name, Vec2 pos, Vec2 size, Color c, Object* parent = nullptr) {
    Image* image = box(name, pos, size, parent)->addComponent<Image>();
    image->setColor(c);
    return image;
  }

  // Pixels in the area that differ from the background.
  int ink(PixelRect r, Rgba background = { 0, 0, 0, 255 }) const {
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) n += frame->pixel(x, y) != background;
    return n;
  }

  void draw() {
    step();
    renderer.draw(*frame);
  }

  std::unique_ptr<Frame> frame;
  SceneRenderer renderer;
};

TEST_F(SceneRendererTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
  block("under", { 0, 0 }, { 200, 200 }, { 1, 0, 0, 1 });
  block("over", { 50, 0 }, { 200, 200 }, { 0, 1, 0, 1 });
  // A second canvas of a higher order drawn first in the tree still covers both.
  Object* top = Object::create("top");
  top->addComponent<Canvas>()->setSortingOrder(5);
  top->setAsFirstSibling();
  block("cover", { 130, 0 }, { 40, 40 }, { 0, 0, 1, 1 }, top);
  draw();
  EXPECT_EQ(at(-80, 0), (Rgba { 255, 0, 0, 255 }));
  EXPECT_EQ(at(60, 0), (Rgba { 0, 255, 0, 255 }));
  EXPECT_EQ(at(130, 0), (Rgba { 0, 0, 255, 255 }));
  EXPECT_EQ(at(300, 0), (Rgba { 0, 0, 0, 255 }));
}

TEST_F(SceneRendererTest, CanvasGroupsMultiplyAlphaDownTheTree) {
  Object* group = box("group", { 0, 0 }, { 400, 400 });
  group->addComponent<CanvasGroup>()->setAlpha(0.5f);
  Object* inner = box("inner", { 0, 0 }, { 400, 400 }, group);
  inner->addComponent<CanvasGroup>()->setAlpha(0.5f);
  block("quarter", { 0, 0 }, { 100, 100 }, { 1, 0, 0, 1 }, inner);
  Object* own = box("own", { 150, 0 }, { 100, 100 }, group);
  auto* ignoring = own->addComponent<CanvasGroup>();
  ignoring->setIgnoreParentGroups(true);
  block("whole", { 0, 0 }, { 100, 100 }, { 1, 0, 0, 1 }, own);
  draw();
  EXPECT_NEAR(at(0, 0).r, 64, 2);
  EXPECT_EQ(at(150, 0).r, 255);
}

TEST_F(SceneRendererTest, ImagesFillPreserveAspectAndMissingPicturesShowAsPlaceholders) {
  Image* bar = block("bar", { -300, 200 }, { 200, 40 }, Color::white());
  bar->setSprite(halvesSprite());
  bar->setImageType(ImageType::Filled);
  bar->setFillAmount(0.25f);
  Image* fitted = block("fitted", { 0, 0 }, { 200, 200 }, Color::white());
  fitted->setSprite(halvesSprite());
  fitted->setPreserveAspect(true);
  Image* missing = block("missing", { 300, 0 }, { 100, 100 }, Color::white());
  missing->setSpriteReference("UI/atlas/none/nothing");
  // A white image without any sprite stands for a picture too.
  block("bare", { -300, -200 }, { 80, 80 }, Color::white());
  draw();
  // A quarter of the bar shows, from the left, all of it red.
  EXPECT_EQ(at(-395, 200), (Rgba { 255, 0, 0, 255 }));
  EXPECT_EQ(at(-340, 200), (Rgba { 0, 0, 0, 255 }));
  // 2:1 in a square: 200 x 100, centred.
  EXPECT_EQ(at(-50, 0), (Rgba { 255, 0, 0, 255 }));
  EXPECT_EQ(at(50, 0), (Rgba { 0, 0, 255, 255 }));
  EXPECT_EQ(at(0, 70), (Rgba { 0, 0, 0, 255 }));
  // The placeholder: a flat box whose edge is darker than its inside.
  const Rgba inside = at(300, 0), edge = frame->pixel(640 + 250, 360);
  EXPECT_NE(inside, (Rgba { 0, 0, 0, 255 }));
  EXPECT_LT(edge.r, inside.r);
  EXPECT_EQ(renderer.counts().placeholders, 2u);
  EXPECT_NE(at(-300, -200), (Rgba { 0, 0, 0, 255 }));
}

TEST_F(SceneRendererTest, APopupsPanelIsSolidWhereThePageBeneathReadsThroughOtherBoxes) {
  // A red notice of the page, a popup's panel over its left half and a
  // small badge of the popup over its right half.
  block("notice", { 0, 0 }, { 400, 100 }, { 1, 0, 0, 1 });
  Object* popup = box("popup", { 0, 0 }, { 600, 300 });
  popup->addComponent<CanvasGroup>();
  box("panel", { -200, 0 }, { 400, 300 }, popup)->addComponent<Image>();
  box("badge", { 150, 0 }, { 60, 60 }, popup)->addComponent<Image>();
  draw();
  const Rgba panel = at(-100, 0), badge = at(150, 0);
  EXPECT_EQ(panel.r, panel.g) << "no red through the panel";
  EXPECT_GT(badge.r, badge.g) << "the page reads through a small box";
}

TEST_F(SceneRendererTest, PicturesWithoutPixelsArePlaceholdersLoggedOnce) {
  auto hollow = std::make_shared<Texture>("hollow", 8, 8, PixelFormat::RGBA32);
  auto sprite = std::make_shared<Sprite>("hollow", hollow, Rect { 0, 0, 8, 8 });
  block("a", { -100, 0 }, { 50, 50 }, Color::white())->setSprite(sprite);
  block("b", { 100, 0 }, { 50, 50 }, Color::white())->setSprite(sprite);
  Console::clear();
  draw();
  renderer.draw(*frame);
  EXPECT_EQ(renderer.counts().placeholders, 2u);
  int lines = 0;
  for (const auto& l : Console::lines()) lines += l.text.find("\"hollow\"") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(SceneRendererTest, ButtonsWithoutPicturesCarryTheirCaptionNeverTheirName) {
  ASSERT_TRUE(Drawing::enable());
  Caption::setLookup([](std::string_view key) -> std::optional<std::string> {
    if (key == "ID_SHOP") return "상점";
    return std::nullopt;
  });
  const auto control = [this](const char* name, Vec2 at) {
    Object* o = box(name, at, { 160, 60 });
    o->addComponent<Image>();
    o->addComponent<Button>();
    return o;
  };
  // By the text table's key; by a plain symbol; by the text of a label not
  // shown; none where a label is shown, a picture is, or nothing is given.
  control("btnShop", { -400, 200 })->addComponent<Caption>()->setKey("ID_SHOP");
  control("CntPlus", { -400, 0 })->addComponent<Caption>()->setSymbol("+");
  Object* hidden = box("label", { 0, 0 }, { 150, 50 }, control("tab", { 0, 200 }));
  hidden->addComponent<Text>()->setText("Cards");
  hidden->setActive(false);
  Object* shown = box("label", { 0, 0 }, { 150, 50 }, control("labelled", { 400, 200 }));
  shown->addComponent<Text>()->setText("OK");
  control("pictured", { 0, -200 })->getComponent<Image>()->setSprite(halvesSprite());
  control("sortBtn", { 400, 0 });
  control("unread", { 0, 0 })->addComponent<Caption>()->setKey("ID_NOT_IN_THE_TABLE");
  // A long caption is cut to the box.
  control("long", { -400, -200 })
      ->addComponent<Caption>()
      ->setSymbol("a very long caption that cannot fit");
  // A button laid over a panel's amount: the amount reads.
  Object* panel = box("panel", { 400, -200 }, { 160, 60 });
  box("amount", { 0, 0 }, { 150, 50 }, panel)->addComponent<Text>()->setText("1,000");
  Object* over = box("btn", { 0, 0 }, { 160, 60 }, panel);
  over->addComponent<Image>();
  over->addComponent<Button>();
  draw();
  EXPECT_EQ(renderer.counts().captions, 4u);
  const auto light = [this](PixelRect r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) {
        const Rgba p = frame->pixel(x, y);
        n += p.r > 200 && p.g > 200 && p.b > 200;
      }
    return n;
  };
  EXPECT_GT(light({ 160, 130, 160, 60 }), 30);  // 상점
  EXPECT_GT(light({ 160, 330, 160, 60 }), 10);  // +
  EXPECT_GT(light({ 560, 130, 160, 60 }), 30);  // "Cards"
  // No name is written: the bare control and the unread key stay blank.
  EXPECT_EQ(light({ 960, 330, 160, 60 }), 0);
  EXPECT_EQ(light({ 560, 330, 160, 60 }), 0);
  // Nothing of a caption outside the long one's box.
  EXPECT_GT(light({ 160, 530, 160, 60 }), 10);
  EXPECT_EQ(light({ 0, 520, 159, 80 }) + light({ 321, 520, 200, 80 }), 0);
  // A shown label with no text leaves the control to its caption, and it
  // has none.
  shown->getComponent<Text>()->setText("");
  draw();
  EXPECT_EQ(renderer.counts().captions, 4u);
  Caption::setLookup({});
}

TEST_F(SceneRendererTest, AButtonSwitchedOffAndAGrayPictureDrawDimmedAndGrey) {
  ASSERT_TRUE(Drawing::enable());
  // Two alike: a red picture with a white label, and a box without one.
  const auto control = [this](const char* name, Vec2 at, bool picture) {
    Object* o = box(name, at, { 200, 80 });
    auto* image = o->addComponent<Image>();
    if (picture) image->setSprite(halvesSprite());
    o->addComponent<Button>();
    auto* label = box("label", { 0, 0 }, { 200, 80 }, o)->addComponent<Text>();
    label->setFontSize(40);
    label->setAlignment(TextAnchor::MiddleCenter);
    label->setText("입장");
    return o;
  };
  control("live", { -300, 150 }, true);
  control("off", { 300, 150 }, true)->getComponent<Button>()->setInteractable(false);
  control("liveBox", { -300, -150 }, false);
  control("offBox", { 300, -150 }, false)->getComponent<Button>()->setInteractable(false);
  Image* gray = block("gray", { 0, 0 }, { 100, 60 }, Color::white());
  gray->setSprite(halvesSprite());
  gray->setMaterial(std::make_shared<Material>("UI/COMMON/GrayMaterial", "UI/Gray"));
  draw();
  const auto grey = [](Rgba p) { return p.r == p.g && p.g == p.b; };
  const auto bright = [](Rgba p) { return p.r + p.g + p.b; };
  // The picture: red and blue live, grey and darker switched off.
  EXPECT_EQ(at(-390, 180), (Rgba { 255, 0, 0, 255 }));
  const Rgba off = at(210, 180);
  EXPECT_TRUE(grey(off)) << int(off.r) << "," << int(off.g) << "," << int(off.b);
  EXPECT_LT(off.r, 128);
  EXPECT_TRUE(grey(at(390, 180)));
  // Its label: white ink live, only grey ink switched off.
  const auto whiteInk = [this](PixelRect r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) {
        const Rgba p = frame->pixel(x, y);
        n += p.r > 230 && p.g > 230 && p.b > 230;
      }
    return n;
  };
  EXPECT_GT(whiteInk({ 240, 170, 200, 80 }), 50);
  EXPECT_EQ(whiteInk({ 840, 170, 200, 80 }), 0);
  // A box without a picture: darker, and barred where the live one is flat.
  int liveShades = 0, offShades = 0;
  Rgba lastLive, lastOff;
  for (int y = 474; y < 546; ++y) {
    const Rgba l = frame->pixel(250, y), o = frame->pixel(850, y);
    liveShades += l != lastLive, offShades += o != lastOff;
    lastLive = l, lastOff = o;
  }
  EXPECT_LE(liveShades, 2);
  EXPECT_GE(offShades, 10);
  EXPECT_LT(bright(frame->pixel(850, 476)), bright(frame->pixel(250, 476)));
  // The gray material alone: both halves grey.
  EXPECT_TRUE(grey(at(-25, 0)));
  EXPECT_TRUE(grey(at(25, 0)));
  EXPECT_NE(at(-25, 0), at(25, 0));
}

TEST_F(SceneRendererTest, ScrollViewportsClipTheirContent) {
  Object* view = box("view", { 0, 0 }, { 100, 100 });
  view->addComponent<Image>()->setColor({ 0, 0, 1, 1 });
  // The viewport is the scroll view's own object unless one is named.
  Object* content = box("content", { 0, 0 }, { 100, 100 }, view);
  view->addComponent<ScrollRect>()->setContent(content);
  block("long", { 0, 0 }, { 100, 400 }, { 1, 0, 0, 1 }, content);
  draw();
  EXPECT_EQ(at(0, 0), (Rgba { 255, 0, 0, 255 }));
  EXPECT_EQ(at(0, 150), (Rgba { 0, 0, 0, 255 }));
}

TEST_F(SceneRendererTest, WorldSpritesGoThroughTheCameraAndFlip) {
  Object* cam = Object::create("camera");
  cam->addComponent<Camera>()->setClearColor({ 0, 0, 0, 1 });
  cam->setPosition({ 1, 0, -10 });
  Object* unit = Object::create("unit");
  unit->setPosition({ 1, 0, 0 });
  unit->setLocalScale({ 100, 100, 1 });  // a 4 x 2 pixel sprite, 4 x 2 world units
  auto* sr = unit->addComponent<SpriteRenderer>();
  sr->setSprite(halvesSprite());
  canvas->setEnabled(false);
  draw();
  // Size 5: 72 pixels a unit; the sprite is centred on the camera.
  EXPECT_EQ(frame->pixel(640 - 72, 360), (Rgba { 255, 0, 0, 255 }));
  EXPECT_EQ(frame->pixel(640 + 72, 360), (Rgba { 0, 0, 255, 255 }));
  sr->setFlipX(true);
  draw();
  EXPECT_EQ(frame->pixel(640 - 72, 360), (Rgba { 0, 0, 255, 255 }));
  EXPECT_EQ(frame->pixel(640 + 3 * 72, 360), (Rgba { 0, 0, 0, 255 }));
}

TEST_F(SceneRendererTest, KoreanTextDrawsInkInsideItsRectangleInItsTagColours) {
  ASSERT_TRUE(Drawing::enable());
  Object* o = box("label", { 0, 0 }, { 400, 60 });
  auto* text = o->addComponent<Text>();
  text->setFontSize(30);
  text->setAlignment(TextAnchor::MiddleCenter);
  text->setText("<color=#00ff00>전투</color> 시작");
  draw();
  const PixelRect rect { 440, 330, 400, 60 };
  EXPECT_GT(ink(rect), 200);
  EXPECT_EQ(ink({ 0, 0, 1280, 330 }) + ink({ 0, 390, 1280, 330 }), 0);
  int green = 0, white = 0;
  for (int y = rect.y; y < rect.y + rect.height; ++y)
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      const Rgba p = frame->pixel(x, y);
      green += p.g > 200 && p.r < 60;
      white += p.r > 200 && p.g > 200 && p.b > 200;
    }
  EXPECT_GT(green, 50);
  EXPECT_GT(white, 50);
  // Without rich text the tags are letters too.
  const int tagged = ink(rect);
  text->setRichText(false);
  text->setFontSize(12);
  draw();
  const int plainSmall = ink(rect);
  text->setText("전투 시작");
  draw();
  EXPECT_GT(plainSmall, ink(rect));
  EXPECT_GT(tagged, 0);
}

TEST_F(SceneRendererTest, TextWrapsAndAlignsWithTheMeasureOfItsFont) {
  const float fixed = TextMetrics::preferredWidth("Attack", 20);
  ASSERT_TRUE(Drawing::enable());
  const float measured = TextMetrics::preferredWidth("Attack", 20);
  EXPECT_NE(fixed, measured);
  EXPECT_GT(measured, 20);
  Object* o = box("para", { 0, 0 }, { 120, 200 });
  auto* text = o->addComponent<Text>();
  text->setFontSize(20);
  text->setAlignment(TextAnchor::UpperRight);
  text->setText("one two three four five six");
  draw();
  const auto lines = TextMetrics::lines(text->text(), 20, 120);
  ASSERT_GT(lines.size(), 1u);
  // Upper right: ink near the right edge at the top, none at the bottom.
  EXPECT_GT(ink({ 640 + 20, 260, 40, 24 }), 0);
  EXPECT_EQ(ink({ 580, 260 + int(lines.size()) * 24 + 4, 120, 100 }), 0);
  Drawing::disable();
  EXPECT_EQ(TextMetrics::preferredWidth("Attack", 20), fixed);
}

TEST(RichText, ColourTagsColourTheirBytesAndEscapedTextStaysText) {
  const RichText tagged = RichText::parse("a<color=#ff000080>b</color>c", Color::white());
  EXPECT_EQ(tagged.visible, "abc");
  EXPECT_EQ(tagged.colours[1], (Color { 1, 0, 0, 128 / 255.0f }));
  EXPECT_EQ(tagged.colours[2], Color::white());
  const std::string outside = "<color=#ff0000>me</color>";
  const RichText escaped = RichText::parse(TextMetrics::escapeTags(outside), Color::white());
  EXPECT_EQ(escaped.visible, outside);
  for (const Color& c : escaped.colours) EXPECT_EQ(c, Color::white());
  // An unknown colour keeps the one before it; an unclosed tag is text.
  EXPECT_EQ(RichText::parse("<color=nope>x</color><color=#fff", Color::white()).visible,
            "x<color=#fff");
}

TEST(Frame, SavesWhatItHoldsAsPng) {
  auto frame = Frame::create(8, 4);
  ASSERT_NE(frame, nullptr);
  frame->clear({ 10, 20, 30, 255 });
  frame->fill({ 2, 1, 3, 2 }, { 200, 100, 50, 255 });
  frame->outline({ 0, 0, 8, 4 }, { 0, 0, 0, 255 });
  const auto file = files::dataFolder() / "shot.png";
  ASSERT_TRUE(frame->savePng(file));
  const auto bytes = files::readBytes(file);
  ASSERT_TRUE(bytes);
  const auto decoded = ImageDecoder::decode("shot", *bytes);
  ASSERT_TRUE(decoded.texture) << decoded.error;
  const auto& px = decoded.texture->pixels();
  ASSERT_EQ(decoded.texture->width(), 8);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      const Rgba p = frame->pixel(x, y);
      const std::size_t i = (std::size_t(y) * 8 + std::size_t(x)) * 4;
      EXPECT_EQ(px[i], p.r);
      EXPECT_EQ(px[i + 2], p.b);
    }
  EXPECT_EQ(Frame::create(0, 10), nullptr);
  EXPECT_FALSE(frame->savePng("/proc/no/such/folder/x.png"));
}

}  // namespace
}  // namespace engine
