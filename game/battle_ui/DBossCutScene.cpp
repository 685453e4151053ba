/*
 * Plays boss introductions one at a time while the battle is held in Pause. A request either
 * starts a cut-in or joins the queue; the cut-in fills the panel, slides its parts in, waits,
 * fades, and then either starts the next queued boss or hands the battle back. The playing flag
 * stays set across the whole chain, which is what sends later arrivals to the queue. The boss
 * music starts only after the last cut-in of a chain.
 */
#include "battle_ui/DBossCutScene.h"

#include <array>
#include <string>

#include "battle/DefenceMain.h"
#include "battle_ui/UiParts.h"
#include "cards/ArmyModel.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/anim/DelayedCalls.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RawImage.h"
#include "protocol/Setting.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kBossMusic = "bossbattle";

// One colour: the word that prefixes its picture keys, its place in the bossColorEffect list, and
// the boss images that use it.
struct ColorRow {
  std::string_view word;
  int index;
  std::vector<std::string_view> keys;
};

const std::vector<ColorRow>& colorRows() {
  static const std::vector<ColorRow> rows {
    { "blue", 3, { "s4_giryeong", "s4_janghap", "s4_jangryo", "s3_hahuyeon" } },
    { "green",
      2,
      { "s4_gwanu", "s4_jangbi", "s4_joun", "s4_seoseo", "s4_yubi", "s4_hwangchung",
        "s1_hwangchung" } },
    { "red",
      0,
      { "s4_gongsonchan", "s4_jeonpung", "s4_jutae", "s4_juyu", "s4_songwon", "s4_yeopo",
        "s4_yukson", "s3_jojo", "s4_deungae", "s4_sonchaek", "s4_taesaja",
        "lvupstone_boss_gangsi" } },
    { "yellow",
      1,
      { "s4_anryang", "s4_gamnyeong", "s4_janggak", "s4_munchu", "s4_wonso", "s4_wonsul",
        "s4_macho", "s4_jangro" } },
  };
  return rows;
}

void picture(const std::string& folder, const std::string& key, engine::Object* target) {
  auto* raw = target ? target->getComponent<engine::RawImage>() : nullptr;
  if (!raw) return;
  // Counted only once a RawImage is found, so that each count is matched by a request.
  ++TextureLoader::reqCount;
  TextureLoader::request(folder, key, &ImageLoader::procImgMain, raw, "png");
}

bool playing() {
  return DefenceMain::checkDefenceState(DefenceMain::DefenceState::Play);
}

}  // namespace

DBossCutScene::BossColor DBossCutScene::bossColor(std::string_view image) {
  // The match is on the whole image key: "s4_yubi" gives green and 2, while "s1_yubi" is in no row
  // and falls through to violet and 4.
  for (const ColorRow& row : colorRows())
    for (std::string_view key : row.keys)
      if (key == image) return { row.word, row.index };
  return { "violet", 4 };
}

void DBossCutScene::registerType() {
  engine::ComponentRegistry::add<DBossCutScene>("DBossCutScene")
      .field("bossCutScene", &DBossCutScene::bossCutScene)
      .field("bossColorEffect", &DBossCutScene::bossColorEffect);
}

void DBossCutScene::awake() {
  instance = this;
  queue.clear();
}

void DBossCutScene::onDestroy() {
  // Clears the shared handle only if it still points here, so a newer cut scene that has
  // registered itself is not lost.
  if (instance.get() == this) instance = nullptr;
}

void DBossCutScene::prepare() {
  if (!bossCutScene.empty()) uiparts::show(bossCutScene[0], false);
  cutCount = 0;
}

void DBossCutScene::showCutScene(std::shared_ptr<const ArmyModel> army) {
  if (!army || DefenceMain::result != DefenceMain::DefenceResult::None) return;
  // The hold of a cut-in on screen is its own Pause: a boss arriving then
  // waits its turn; any other pause, a tutorial pause or an end drops it.
  if (isCutPlaying) {
    queue.push_back(std::move(army));
    return;
  }
  if (playing()) playCutScene(std::move(army));
}

void DBossCutScene::playCutScene(std::shared_ptr<const ArmyModel> army) {
  // A queued boss enters here with the battle already in Pause and the flag already set, so both
  // lines merely repeat the state. The pause must come with the flag, because showCutScene reads
  // the flag to tell this pause from others.
  DefenceMain::setDefenceState(DefenceMain::DefenceState::Pause);
  isCutPlaying = true;
  // Without a panel the cut-in still runs its colour effect, sound and hold, so the battle is
  // released in the same way.
  engine::Object* panel =
      cutCount < static_cast<int>(bossCutScene.size()) ? bossCutScene[cutCount].get() : nullptr;
  const BossColor color = bossColor(army->image);
  if (panel) {
    // Draws the panel over its siblings.
    panel->setAsLastSibling();
    const std::string word(color.word);
    picture("BossBase", army->image, panel->tryFind("이미지"));
    picture("BossEtc", word + "_back", panel->tryFind("배경"));
    picture("BossEtc", word + "_title", panel->tryFind("이름백판"));
    const auto card = CardData::getModel(army->card_id);
    uiparts::setText(panel->tryFind("보스 이름"), card ? card->GetName1() : std::string());
    uiparts::setText(panel->tryFind("멘트"), army->GetNpcDesc());
    panel->setActive(true);
    if (engine::Object* bg = panel->tryFind("배경"))
      engine::Tween::fadeFrom(bg, 1, { .duration = kIntro });
    const float width = static_cast<float>(Setting::canvasWidth);
    // The texts and header start one canvas width to the left of their places and the boss picture
    // one width to the right, so they cross as they slide in.
    for (const char* name : { "멘트", "보스 이름", "이름백판", "보스헤더" })
      if (engine::Object* o = panel->tryFind(name))
        engine::Tween::moveFrom(o, o->position() - engine::Vec3 { width, 0, 0 },
                                { .duration = kIntro });
    if (engine::Object* o = panel->tryFind("이미지"))
      engine::Tween::moveFrom(o, o->position() + engine::Vec3 { width, 0, 0 },
                              { .duration = kIntro });
  }
  // An index beyond the assigned effects gives an empty handle, which also keeps the previous
  // boss's effect from being reused.
  currentColorEffect = color.index < static_cast<int>(bossColorEffect.size())
                           ? bossColorEffect[color.index]
                           : engine::ObjectHandle {};
  uiparts::show(currentColorEffect, true);
  playCutScene1(panel);
  cutCount = 0;
  // Silences the stage music for the introduction. If an earlier boss already brought in the boss
  // music, it plays on.
  if (!SoundManager::isPlayingNow(kBossMusic)) SoundManager::stopBgm();
  SoundManager::playDefenceEffect(SoundManager::kEffect, army->image + "_voice", "wav");
}

void DBossCutScene::playCutScene1(engine::Object* panel) {
  // The callbacks run later, so they keep a handle and ask it for the panel again instead of
  // holding a raw pointer. The hold of 1.0 s and the fade of 0.5 s add up to 1.5 s; with no
  // background to fade, the cut-in ends right after the hold.
  engine::ObjectHandle h = panel;
  engine::DelayedCalls::invoke(*this, "playCutScene1", kHold, [this, h] {
    engine::Object* p = h.get();
    engine::Object* bg = p ? p->tryFind("배경") : nullptr;
    if (!bg) {
      returnCutScene1(p);
      return;
    }
    engine::Tween::fadeFrom(
        bg, 1, { .duration = kIntro, .onComplete = [this, h] { returnCutScene1(h.get()); } });
  });
}

void DBossCutScene::returnCutScene1(engine::Object* panel) {
  // Hidden before the next boss is started, because playCutScene overwrites currentColorEffect.
  uiparts::show(currentColorEffect, false);
  // The next boss starts before the panel is hidden and the flag cleared, so the battle never
  // returns to Play between two cut-ins.
  if (!queue.empty()) {
    auto next = queue.front();
    queue.pop_front();
    playCutScene(std::move(next));
    return;
  }
  if (panel) panel->setActive(false);
  isCutPlaying = false;
  // Leaves the state alone if something else has moved it out of Pause. If the battle was decided
  // during the cut-in, it goes on to Result instead of resuming play.
  if (DefenceMain::checkDefenceState(DefenceMain::DefenceState::Pause))
    DefenceMain::setDefenceState(DefenceMain::result != DefenceMain::DefenceResult::None
                                     ? DefenceMain::DefenceState::Result
                                     : DefenceMain::DefenceState::Play);
  if (!SoundManager::isPlayingNow(kBossMusic))
    SoundManager::playSound(SoundManager::kBgm, kBossMusic);
}
