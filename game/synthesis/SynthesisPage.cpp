/*
 * Runs the synthesis screen: a list of recipes by tab, and a select view where owned cards are
 * tapped into the chosen recipe's slots. Page_Synthesis fills the list with SynthesisSlot rows and
 * uses one more SynthesisSlot, selectSlot, as the top of the select view. Taps on card tiles go
 * from the page to that slot, which updates gauge and button and sends the request. The answer
 * returns through the callbacks in SynthesisData, plays the effect, shows the result and rebuilds
 * the select view. Tutorial arrows follow the slot's callbacks.
 */
#include "synthesis/SynthesisPage.h"

#include <algorithm>
#include <tuple>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "purchase/CashPanel.h"
#include "rewards/ItemPicture.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "synthesis/NewSynthesisPage.h"
#include "synthesis/SynthesisData.h"
#include "synthesis/SynthesisModel.h"
#include "title/AtlasMgr.h"
#include "title/ImageLoader.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace synthesis {

// Works out a gauge that wraps every 100 percent through five colours, with the previous layer's
// colour behind the current one. Rising to 250: t is 249, c is 2, so colour 3 is drawn half wide
// over a full bar of colour 2. At 550 c wraps to 0, giving colour 1 over colour 5.
LayerGauge layerGauge(int percent, bool minus) {
  LayerGauge g;
  // A rising gauge steps back by one so that exactly 100 still counts as the full first layer;
  // without it the colour would change one percent early. A falling gauge uses the percent as it
  // is.
  int t = minus ? percent : percent - 1;
  if (t < 0) t = 0;
  const int c = (t / 100) % 5;
  g.frontColour = c + 1;
  g.backShown = percent > 100;
  g.backColour = c == 0 ? 5 : c;
  const int r = percent % 100;
  if (percent <= 0) g.frontWidth = 0;
  else if (r == 0) g.frontWidth = kLayerGaugeWidth;
  else g.frontWidth = static_cast<float>(r) / 100.f * kLayerGaugeWidth;
  return g;
}

std::string gaugeText(int percent, int cardGrade, bool webPlatform) {
  // These recipes take a single material on the web platform, so the gauge counts cards out of
  // one: 100 percent reads "1/1", anything lower "0/1".
  if (webPlatform && cardGrade > 3) return std::to_string(percent / 100) + "/1";
  return std::to_string(percent) + "%";
}

}  // namespace synthesis

namespace {

using synthesis::notice;
using synthesis::sound;
using synthesis::text;

// The names are also the endings of the icon object names that init looks up under both web
// panels, so a change here must match the prefab.
constexpr const char* kArmyTypes[] = { "sword", "horse", "bow", "magic", "shield", "car" };

bool knownArmyType(const std::string& type) {
  return std::find(std::begin(kArmyTypes), std::end(kArmyTypes), type) != std::end(kArmyTypes);
}

// The grade words of the web platform's hints: the material's and the
// result's.
std::string materialGradeWord(int recipeGrade) {
  return recipeGrade == 4 ? "R" : recipeGrade == 5 ? "SR" : "";
}
std::string resultGradeWord(int recipeGrade) {
  return recipeGrade == 4 ? "SR" : recipeGrade == 5 ? "SSR" : "";
}

void setSprite(const engine::Handle<engine::Image>& image, const std::string& name) {
  // An unknown sprite name leaves the picture as it was.
  if (engine::Image* i = image.get())
    if (auto sprite = AtlasMgr::getAtlasSprite("card_main", name)) i->setSprite(sprite);
}

void setSize(const engine::ObjectHandle& handle, float w, float h) {
  if (engine::Object* o = handle.get()) o->setSizeDelta({ w, h });
}

}  // namespace

// --- SynthesisSlot ---

void SynthesisSlot::registerType() {
  engine::ComponentRegistry::add<SynthesisSlot>("SynthesisSlot");
  engine::UiActions::add<SynthesisSlot>("onClickThis", &SynthesisSlot::onClickThis);
  engine::UiActions::add<SynthesisSlot>("onClickRelease", &SynthesisSlot::onClickRelease);
  engine::UiActions::add<SynthesisSlot>("onClickSynthesis", &SynthesisSlot::onClickSynthesis);
}

// Looks up the row's children by path and wires the buttons. It runs once per row, since a second
// pass would add the click listeners again. A child that is not found leaves an empty handle,
// which the later code tests for before use.
void SynthesisSlot::init() {
  if (isInit) return;
  isInit = true;
  engine::Object* row = object();
  auto find = [row](const std::string& path) { return row->tryFind(path); };
  auto image = [&find](const std::string& path) {
    engine::Object* o = find(path);
    return engine::Handle<engine::Image>(o ? o->getComponent<engine::Image>() : nullptr);
  };
  auto label = [&find](const std::string& path) {
    engine::Object* o = find(path);
    return engine::Handle<engine::Text>(o ? o->getComponent<engine::Text>() : nullptr);
  };
  auto button = [&find](const std::string& path) {
    engine::Object* o = find(path);
    return engine::Handle<engine::Button>(o ? o->getComponent<engine::Button>() : nullptr);
  };
  imgTopBg3 = image("slot_tag/img_top_3");
  imgTopBg4 = image("slot_tag/img_top_4");
  imgTopBg5 = image("slot_tag/img_top_5");
  imgResultIcon = image("slot/img_icon");
  imgResultFrame = image("slot/img_frame");
  textResultName = label("slot/text_name_slot");
  textMatName = label("material/notice/text_name");
  imgDetailBg = image("material/detail_notice/img_detail_bg");
  imgDetailNotice = image("material/detail_notice/img_notice");
  textDetailNotice = label("material/detail_notice/text_notice");
  imgGauge = image("material/gauge_area/img_gauge");
  imgGauge2 = image("material/gauge_area/img_gauge2");
  rectGauge1 = find("material/gauge_area/img_gauge");
  rectGauge2 = find("material/gauge_area/img_gauge2");
  textGauge = label("material/gauge_area/text_per");
  armySlot.clear();
  btnRelease.clear();
  // Both lists get an entry for each of the five places even when the child is missing, so an
  // index means the same slot in armySlot and btnRelease. The prefab's names count from 1, the
  // lists from 0.
  for (int i = 1; i <= 5; ++i) {
    engine::Object* tile = find("material/slots/ArmySlot" + std::to_string(i));
    armySlot.emplace_back(tile ? tile->getComponent<ArmyInfoSlot>() : nullptr);
    btnRelease.emplace_back(find("material/slot_release/btn_release_" + std::to_string(i)));
  }
  btnSynthesis = button("btn-area/btn_synthesis");
  textBtnName = label("btn-area/btn_synthesis/text_btn_name");
  btnSlotThis = button("btn_this");
  syn_mbga1 = find("material/syn_mbga_back1");
  syn_mbga2 = find("material/syn_mbga_back2");
  imgType1.clear();
  imgType2.clear();
  for (const char* type : kArmyTypes) {
    imgType1.push_back(image(std::string("material/syn_mbga_back1/img_") + type));
    imgType2.push_back(image(std::string("material/syn_mbga_back2/img_") + type));
  }
  synDesc1 = label("material/syn_mbga_back1/Text");
  synDesc2 = label("material/syn_mbga_back2/Text");
  detailNoticeMbga = find("material/detail_notice_mbga");
  txtDetail1 = label("material/detail_notice_mbga/TextDetail1");
  txtDetail2 = label("material/detail_notice_mbga/TextDetail2");
  detailLock = find("material/detail_notice/detail_notice_lock");
  detailLockText = label("material/detail_notice/detail_notice_lock/text_notice");
  // The listeners hold a handle rather than this, so a click that arrives after the row is
  // destroyed finds null and does nothing.
  engine::Handle<SynthesisSlot> self(this);
  if (engine::Button* b = btnSlotThis.get())
    b->onClick.addListener([self] {
      if (SynthesisSlot* me = self.get()) me->onClickThis();
    });
  if (engine::Button* b = btnSynthesis.get())
    b->onClick.addListener([self] {
      if (SynthesisSlot* me = self.get()) me->onClickSynthesis();
    });
  for (std::size_t i = 0; i < btnRelease.size(); ++i)
    if (engine::Object* o = btnRelease[i].get())
      if (auto* b = o->getComponent<engine::Button>())
        b->onClick.addListener([self, slot = static_cast<int>(i) + 1] {
          if (SynthesisSlot* me = self.get()) me->onClickRelease(slot);
        });
  for (const auto& handle : armySlot)
    if (ArmyInfoSlot* tile = handle.get()) {
      tile->Init();
      tile->Clear();
    }
}

void SynthesisSlot::onDisable() {
  // Hiding the slot drops the mark of a pending request, so the button works again when the screen
  // is next shown, even if the answer never reached it.
  m_requestOut = false;
}

void SynthesisSlot::setButton(bool on) {
  if (engine::Button* button = btnSynthesis.get()) {
    button->setInteractable(on);
    // A null material restores the normal look; the gray one shows the button as disabled.
    if (auto* image = button->object()->getComponent<engine::Image>())
      image->setMaterial(on ? nullptr : ImageLoader::grayMaterial);
  }
}

// Empties the five material tiles and hides their release buttons. The recipe and curHaveDict are
// left alone; Clear empties those. The page also calls this by itself once the effect has covered
// the used materials.
void SynthesisSlot::ClearArmySlot() {
  engine::Handle<SynthesisSlot> self(this);
  for (std::size_t i = 0; i < armySlot.size(); ++i) {
    if (ArmyInfoSlot* tile = armySlot[i].get()) {
      tile->synPlusExp = tile->synMinExp = tile->addAll = 0;
      // Marks the tile as a chosen material rather than a listed card and gives it its slot
      // number, counted from 1 as onClickRelease expects.
      tile->isMaterial = true;
      tile->materialIdx = static_cast<int>(i) + 1;
      tile->setCallbackReleaseClick([self](int slot) {
        if (SynthesisSlot* me = self.get()) me->onClickRelease(slot);
      });
      if (tile->object()->activeSelf()) {
        tile->Clear(true);
        tile->object()->setActive(false);
      }
    }
    if (i < btnRelease.size()) engine::setActive(btnRelease[i], false);
  }
}

// Brings the row to a blank state so that it can be reused for another recipe. Build relies on
// this having run, because it switches on the tag of its own grade without switching off the
// others.
void SynthesisSlot::Clear() {
  ClearArmySlot();
  for (const auto* tag : { &imgTopBg3, &imgTopBg4, &imgTopBg5 }) engine::setActive(*tag, false);
  engine::setActive(imgResultIcon, false);
  engine::setActive(imgResultFrame, false);
  engine::setText(textResultName, "");
  engine::setText(textMatName, "");
  engine::setActive(imgDetailBg, false);
  engine::setActive(imgDetailNotice, false);
  engine::setText(textDetailNotice, "");
  engine::setActive(imgGauge, false);
  engine::setActive(imgGauge2, false);
  engine::setText(textGauge, "");
  setButton(false);
  engine::setText(textBtnName, text("ID_PAGE_SYNTHESIS_MSG_BTN_NAME_NOTICE"));
  // Without a model, addCardOne, BuildHaveSlotChk and StartSynthesis return early, so a cleared
  // slot takes no cards and sends nothing.
  model.reset();
  curHaveDict.clear();
  engine::setActive(btnSlotThis, true);
  engine::setActive(syn_mbga1, false);
  engine::setActive(syn_mbga2, false);
  engine::setActive(detailNoticeMbga, false);
}

// Fills a cleared slot from one recipe, for a list row and for the top of the select view alike.
// It shows the stored points only, with the button off, since no material is chosen yet. A null
// recipe leaves the slot blank.
void SynthesisSlot::Build(ModelPtr recipe) {
  model = std::move(recipe);
  if (!model) return;
  const SynthesisModel& m = *model;
  struct GradeLook {
    const char* colour;
    const char* title;
    engine::Handle<engine::Image>* tag;
    const char* frame;
  };
  const GradeLook* look = nullptr;
  const GradeLook looks[] = {
    { "#09213bff", "ID_PAGE_SYNTHESIS_MSG_SLOT_MATERIAL_TITLE_ONE", &imgTopBg3, "syn_frame_3" },
    { "#1d093bff", "ID_PAGE_SYNTHESIS_MSG_SLOT_MATERIAL_TITLE_TWO", &imgTopBg4, "syn_frame_4" },
    { "#250000ff", "ID_PAGE_SYNTHESIS_MSG_SLOT_MATERIAL_TITLE_THREE", &imgTopBg5, "syn_frame_5" },
  };
  // Grades 3 to 5 map to entries 0 to 2. With another grade look stays null, and the colour,
  // title, tag and frame keep their cleared state.
  if (m.card_grade >= 3 && m.card_grade <= 5) look = &looks[m.card_grade - 3];
  if (look) {
    if (engine::Text* name = textResultName.get()) name->setColor(Number::hexToColor(look->colour));
    engine::setText(textMatName, text(look->title));
    engine::setActive(*look->tag, true);
    setSprite(imgResultFrame, look->frame);
    engine::setActive(imgResultFrame, true);
    // The web panels cover material slots: an SR recipe fills the text of the first, an SSR recipe
    // of both.
    if (m.card_grade >= 4) setMbgaBack(0, m.card_type);
    if (m.card_grade == 5) setMbgaBack(1, m.card_type);
  }
  if (engine::Image* icon = imgResultIcon.get()) {
    icon->object()->setActive(true);
    ItemPicture::request("COMMON", m.card_type + "_" + std::to_string(m.card_grade),
                         &ImageLoader::procImgMain, icon, "png");
  }
  engine::setText(textResultName, m.name);
  engine::setActive(imgDetailBg, false);
  engine::setActive(imgDetailNotice, true);
  engine::setText(textDetailNotice, "");
  const int stored = SynthesisData::storedPoint(m.id);
  // curPercent is also the point from which gaugeAni starts, so it must match the stored points
  // drawn here.
  curPercent = synthesis::floatPercent(stored, m.need_point);
  engine::setText(textGauge, synthesis::gaugeText(curPercent, m.card_grade, Game::webMBGA));
  setSprite(imgGauge, "gauge_1");
  engine::setActive(imgGauge, true);
  // The bar stops at full width while the text may go above 100. With 1500 of 2000 points the bar
  // is 0.75 of its width and the text 75%; with 3000 the bar is full and the text 150%.
  float fill = 0;
  if (stored >= 1 && m.need_point > 0)
    fill = std::min(1.f, static_cast<float>(stored) / static_cast<float>(m.need_point));
  setSize(rectGauge1, static_cast<float>(static_cast<int>(fill * gaugeWidth)), gaugeHeight);
  // At rest imgGauge is the bar itself. Once materials are chosen, drawGauge uses imgGauge2 as the
  // front layer and imgGauge as the one behind it.
  engine::setActive(imgGauge2, false);
  setButton(false);
  engine::setActive(btnSlotThis, true);
  engine::setActive(detailLock, false);
  // Off the web platform, SR and SSR recipes can be locked for the player. The row then loses its
  // click button, so it cannot be opened with it, and shows the reason instead.
  if (!Game::webMBGA && (m.card_grade == 4 || m.card_grade == 5)) {
    const auto player = PlayerData::get();
    if (synthesis::recipeLocked(m.card_grade, player.get())) {
      engine::setActive(btnSlotThis, false);
      engine::setActive(detailLock, true);
      engine::setText(detailLockText, text(m.card_grade == 5 ? "ID_COMMON_ERROR_MSG_SYNTHESIS_SSR"
                                                             : "ID_COMMON_ERROR_MSG_SYNTHESIS_SR"));
    }
  }
}

void SynthesisSlot::selectHint() {
  engine::setActive(imgDetailBg, true);
  engine::setActive(imgDetailNotice, false);
  const int grade = model ? model->card_grade : 0;
  const char* key = grade == 3   ? "ID_PAGE_SYNTHESIS_MSG_SELECT_SLOT_DETAIL_ONE"
                    : grade == 4 ? "ID_PAGE_SYNTHESIS_MSG_SELECT_SLOT_DETAIL_TWO"
                    : grade == 5 ? "ID_PAGE_SYNTHESIS_MSG_SELECT_SLOT_DETAIL_THREE"
                                 : nullptr;
  engine::setText(textDetailNotice, key ? text(key) : std::string());
}

// Must follow Build, which switches the slot's own click button on and the hint off. The recipe is
// already open here, so a click on it has nothing to choose.
void SynthesisSlot::BuildSelectTop() {
  selectHint();
  engine::setActive(btnSlotThis, false);
}

void SynthesisSlot::onClickThis() {
  if (status != 0 || !model || !callbackThisClick) return;
  sound("click");
  // A copy is called, so the function stays alive even if the handler replaces callbackThisClick
  // while it runs.
  auto callback = callbackThisClick;
  callback(model);
}

// Lets the F key stand in for the synthesis button under the same conditions: visible, enabled and
// no popup open. List rows stay silent because Build switches their button off and only a chosen
// material switches it on.
void SynthesisSlot::update() {
  if (!engine::Input::current().keyWentUp(engine::Key::F)) return;
  if (GameView::getPopupCount() != 0) return;
  engine::Button* button = btnSynthesis.get();
  if (!button || !button->object()->activeInHierarchy() || !button->interactable()) return;
  onClickSynthesis();
}

// Entry point for a tap on a listed card. Web recipes above grade 3 take one card through
// addSingle; the rest follow the tap rule, which may add a unit or the whole card. A negative
// result means the tap was refused and nothing needs redrawing.
void SynthesisSlot::addCardOne(ArmyInfoSlot* tile, int /*count*/) {
  if (!tile || !model) return;
  if (Game::webMBGA && model->card_grade > 3) {
    addSingle(*tile);
    return;
  }
  if (synthesis::tapListed(*tile, armySlot, curHaveDict, {}) < 0) return;
  engine::setActive(imgDetailBg, false);
  engine::setActive(imgDetailNotice, false);
  engine::setText(textDetailNotice, "");
  BuildHaveSlotChk(false);
}

// Puts one card into the slots for a web recipe above grade 3. Every refusal happens before
// curHaveDict or a slot is changed, so a refused tap leaves the selection as it was.
void SynthesisSlot::addSingle(ArmyInfoSlot& tile) {
  if (tile.addAll >= 10) {
    sound("error_001");
    return;
  }
  const auto card = tile.getCurCard();
  if (tile.getCardInfo() == 0 || !card) return;
  // One material is the limit on this path, so either a recorded choice or a filled slot refuses
  // the next card.
  if (!curHaveDict.empty() || synthesis::filledSlots(armySlot) > 0) {
    sound("error_001");
    notice("ID_PAGE_SYNTHESIS_MSG_CARD_SELECT_ERROR_FULL_MAT_MBGA");
    return;
  }
  sound("click");
  // A card with no experience above prev_exp has no unit to give, so it must pass the whole-card
  // rule: not a main card, and at least five army cards owned.
  if (card->exp - card->prev_exp < 1) {
    const synthesis::TapResult r = synthesis::wholeCardCheck(tile.tapInput(), 0);
    if (r != synthesis::TapResult::Added) {
      sound("error_001");
      notice(synthesis::noticeOf(r));
      return;
    }
  }
  // The loop runs over the slots to find the first free one and also to refuse a card that already
  // sits in one.
  int free = -1;
  for (std::size_t i = 0; i < armySlot.size(); ++i) {
    const ArmyInfoSlot* s = armySlot[i].get();
    if (!s) continue;
    if (s->getCardInfo() == tile.getCardInfo()) {
      sound("error_001");
      notice("ID_PAGE_SYNTHESIS_MSG_CARD_SELECT_ERROR_SAME_CARD_IN_SLOT");
      return;
    }
    if (free < 0 && s->getCardInfo() == 0) free = static_cast<int>(i);
  }
  if (free < 0) return;
  ArmyInfoSlot& slot = *armySlot[static_cast<std::size_t>(free)].get();
  // The listed tile is stored under its card id, which is how onClickRelease finds its way back
  // from the slot to the list.
  curHaveDict[tile.getCardInfo()] = engine::Handle<ArmyInfoSlot>(&tile);
  // The panel covering the free slot has to go, or the card would stay hidden behind it.
  showMbgaBack(false, free);
  synthesis::showInSlot(slot, tile.getCardInfo(), { tile.getCardInfo(), card->prev_exp, 0 },
                        { {}, true });
  tile.BuildSynthesisExpBot();
  tile.unCheck();
  BuildHaveSlotChk(true);
}

// Takes a card back out of slot slotNo, counted from 1. A number out of range, an empty slot or a
// card whose listed tile is no longer there ends it after the click sound, with the selection
// unchanged.
void SynthesisSlot::onClickRelease(int slotNo) {
  sound("click_back");
  if (slotNo < 1 || slotNo > static_cast<int>(armySlot.size())) return;
  ArmyInfoSlot* slot = armySlot[static_cast<std::size_t>(slotNo - 1)].get();
  if (!slot || slot->getCardInfo() == 0) return;
  const auto listed = curHaveDict.find(slot->getCardInfo());
  if (listed == curHaveDict.end() || !listed->second.get()) return;
  // Read before the release, because the grade of the released card is needed afterwards to decide
  // whether the web panel returns.
  const auto card = slot->getCurCard();
  if (!synthesis::releaseSlot(*slot, curHaveDict)) return;
  if (static_cast<std::size_t>(slotNo - 1) < btnRelease.size())
    engine::setActive(btnRelease[static_cast<std::size_t>(slotNo - 1)], false);
  if (Game::webMBGA && card && card->getGrade() > 2) {
    showMbgaBack(true, slotNo - 1);
    BuildHaveSlotChk(true);
  } else {
    BuildHaveSlotChk(false);
  }
  // The page uses this during the tutorial to point the arrow back at the materials.
  if (releaseCallback) releaseCallback();
}

// Redraws button, hint, release buttons and gauge after the selection has changed. With single
// set, only the first slot counts and the gauge is either empty or full; otherwise the points of
// the slots decide. Routines are started only while the slot is visible in the hierarchy.
void SynthesisSlot::BuildHaveSlotChk(bool single) {
  if (!model) return;
  const std::string label = text("ID_PAGE_SYNTHESIS_MSG_BTN_NAME_NOTICE");
  const bool active = object()->activeInHierarchy();
  if (single) {
    const bool filled = !armySlot.empty() && armySlot[0].get() && armySlot[0]->getCardInfo() != 0;
    // The single card gets no release button shown from here.
    if (filled && !btnRelease.empty()) engine::setActive(btnRelease[0], false);
    engine::setText(textBtnName, label);
    engine::setActive(imgDetailBg, false);
    engine::setActive(imgDetailNotice, false);
    engine::setText(textDetailNotice, "");
    setButton(filled);
    if (active) startRoutine("gauge", gaugeAni(filled ? 100 : 0, true));
    return;
  }
  const long long total = synthesis::totalPoints(model.get(), armySlot);
  int filled = 0;
  for (std::size_t i = 0; i < armySlot.size(); ++i) {
    const ArmyInfoSlot* s = armySlot[i].get();
    const bool has = s && s->getCardInfo() != 0;
    if (has) ++filled;
    if (i >= btnRelease.size()) continue;
    engine::Object* release = btnRelease[i].get();
    if (!release) continue;
    if (!has) {
      release->setActive(false);
    } else if (!release->activeSelf() && active) {
      // The release button comes back once the tile's pop has played.
      startRoutine("release", showReleaseLater(static_cast<int>(i)));
    }
  }
  // The button shows how many cards the points make, at most ten. With 25000 points and 10000
  // needed it reads "(2)" and the gauge goes to 250; below one card the number is left out.
  const int n = std::min(10, synthesis::cardCount(total, model->need_point));
  if (filled == 0) {
    setButton(false);
    engine::setText(textBtnName, label);
    selectHint();
  } else {
    setButton(true);
    engine::setText(textBtnName, n == 0 ? label : label + "(" + std::to_string(n) + ")");
    engine::setActive(imgDetailBg, false);
    engine::setActive(imgDetailNotice, false);
    engine::setText(textDetailNotice, "");
  }
  int next = synthesis::floatPercent(total, model->need_point);
  // The gauge is held at 1000 percent, ten cards, and the player is told. With 12500 points and
  // 1000 needed, next is 1250 and becomes 1000. Exactly 1000 also brings the notice.
  if (next > 999) {
    notice("ID_PAGE_SYNTHESIS_MSG_OVER_TEN_ALERT_MSG");
    next = 1000;
  }
  if (active) startRoutine("gauge", gaugeAni(next, false));
}

engine::Routine SynthesisSlot::showReleaseLater(int slot) {
  co_await engine::wait::seconds(0.5);
  const std::size_t i = static_cast<std::size_t>(slot);
  // Half a second has passed, so the slot is checked again: a card released in the meantime must
  // not get its button back.
  if (i < armySlot.size() && i < btnRelease.size())
    if (const ArmyInfoSlot* s = armySlot[i].get(); s && s->getCardInfo() != 0)
      engine::setActive(btnRelease[i], true);
}

// Moves the gauge from curPercent to target in about a fifth of a second, whatever the frame rate.
// From 0 to 250 with frames of 0.02 seconds, each frame adds 0.1 to progress and 25 to the value,
// so it takes about ten frames.
engine::Routine SynthesisSlot::gaugeAni(int target, bool single) {
  const float difference = static_cast<float>(target - curPercent);
  float value = static_cast<float>(curPercent);
  float progress = 0.f;
  while (progress < 1.f) {
    const float dt = engine::Engine::get().deltaTime();
    progress += 5.f * dt;
    value += 5.f * dt * difference;
    // A difference below 1 means the gauge is falling or staying, which selects the falling colour
    // rule in layerGauge.
    drawGauge(static_cast<int>(value), difference < 1.f);
    if (!single) engine::setText(textGauge, std::to_string(static_cast<int>(value)) + "%");
    if (progress >= 1.f) break;
    co_await engine::wait::nextFrame();
  }
  // The steps may end slightly off the target because of frame times, so the final text is written
  // from target itself.
  engine::setText(textGauge, single ? std::to_string(target / 100) + "/1"
                                    : std::to_string(target) + "%");
  // Set only when the run is complete; the confirm step before a send and the next animation both
  // read it.
  curPercent = target;
  // From 100 percent the points make at least one card, so the tutorial may point at the button;
  // below that it points at the materials again.
  if (curPercent >= 100) {
    if (thirdArrowCallback) thirdArrowCallback();
  } else if (secondArrowCallback) {
    secondArrowCallback();
  }
}

// Draws two layers: imgGauge2 in front with the width of the current hundred, and behind it, above
// 100 percent, a full imgGauge in the colour of the hundred before.
void SynthesisSlot::drawGauge(int percent, bool minus) {
  const synthesis::LayerGauge g = synthesis::layerGauge(percent, minus);
  setSprite(imgGauge2, "gauge_" + std::to_string(g.frontColour));
  if (g.backShown) {
    engine::setActive(imgGauge, true);
    engine::setActive(imgGauge2, true);
    setSprite(imgGauge, "gauge_" + std::to_string(g.backColour));
    setSize(rectGauge1, gaugeWidth, gaugeHeight);
  } else {
    engine::setActive(imgGauge, false);
    engine::setActive(imgGauge2, true);
  }
  setSize(rectGauge2, g.frontWidth, gaugeHeight);
}

void SynthesisSlot::onClickSynthesis() {
  // The request already out answers for these materials.
  if (m_requestOut) return;
  engine::Handle<SynthesisSlot> self(this);
  // The send waits in a callback, so it holds a handle and checks that the slot still exists when
  // it runs.
  synthesis::confirmSend(curPercent, [self] {
    if (SynthesisSlot* me = self.get()) me->StartSynthesis();
  });
}

void SynthesisSlot::StartSynthesis() {
  // Runs from the confirm callback, so the request flag, the recipe and the slots are tested here
  // again rather than trusted from the moment of the click.
  if (m_requestOut || !model) return;
  if (synthesis::filledSlots(armySlot) == 0) return;
  const std::string code =
      synthesis::makeCode(synthesis::slotMaterials(armySlot), model->card_grade, Game::webMBGA);
  if (synthesis::tutorialState() == 1 && secondTutoCallback) secondTutoCallback();
  // Set before the call, so that an answer arriving during doSynthesis can clear it. Set
  // afterwards, it would undo that and keep the button dead until the slot is hidden.
  m_requestOut = true;
  CardLogic::doSynthesis(model->id, code);
}

// Prepares the slots for the effect: no release buttons, and a glow only on places that hold a
// card. Effects pair with slots by index, and the slots must still be filled, so this runs before
// ClearArmySlot.
void SynthesisSlot::BuildNoReleaseBtn(
    const std::vector<engine::Handle<engine::CanvasGroup>>& effects) {
  for (const auto& release : btnRelease) engine::setActive(release, false);
  for (std::size_t i = 0; i < effects.size(); ++i) {
    engine::CanvasGroup* group = effects[i].get();
    if (!group) continue;
    const ArmyInfoSlot* s = i < armySlot.size() ? armySlot[i].get() : nullptr;
    group->setAlpha(s && s->getCardInfo() != 0 ? 1.f : 0.f);
  }
}

// Writes the text of a web panel, the first for 0 and the second for any other number. An unknown
// army type or a missing model leaves the old text. A missing translation gives an empty line.
void SynthesisSlot::setMbgaBack(int panel, const std::string& armyType) {
  auto& icons = panel == 0 ? imgType1 : imgType2;
  for (const auto& icon : icons) engine::setActive(icon, false);
  if (!knownArmyType(armyType) || !model) return;
  const std::string line = L::get("ID_PAGE_SYNTHESIS_MSG_SLOT_MATERAL_MBGA_BACK",
                                  { materialGradeWord(model->card_grade),
                                    text("ID_PAGE_COLLECTION_MSG_TAB_CARD_NAME"), "10" })
                               .value_or("");
  engine::setText(panel == 0 ? synDesc1 : synDesc2, line);
}

void SynthesisSlot::showMbgaBack(bool show, int index) {
  // Panel 1 answers index 0, panel 2 index 1; -1 both.
  if (index == 0 || index == -1) engine::setActive(syn_mbga1, show);
  if (index == 1 || index == -1) engine::setActive(syn_mbga2, show);
}

// Writes the same line to both web detail texts and then chooses which is visible. With show set,
// exactly one remains: the first for index 0, otherwise the second. For an SSR recipe BuildSelect
// calls it with 0 and then 1, so the second stays. With show off, index 0 or 1 hides that text and
// other values hide both.
void SynthesisSlot::showMbgaDetail(bool show, int index) {
  engine::setActive(imgDetailBg, false);
  engine::setActive(imgDetailNotice, false);
  engine::setText(textDetailNotice, "");
  if (model && knownArmyType(model->card_type)) {
    const int grade = model->card_grade;
    const std::string line =
        L::get("ID_PAGE_SYNTHESIS_MSG_SLOT_MATERIAL_MBGA_NOTICE",
               { materialGradeWord(grade), "", resultGradeWord(grade),
                 text("ID_PAGE_COLLECTION_MSG_TAB_CARD_NAME") })
            .value_or("");
    engine::setText(txtDetail1, line);
    engine::setText(txtDetail2, line);
    engine::setActive(detailNoticeMbga, true);
  }
  if (show) {
    engine::setActive(txtDetail1, false);
    engine::setActive(txtDetail2, false);
    engine::setActive(index == 0 ? txtDetail1 : txtDetail2, true);
  } else if (index == 1) {
    engine::setActive(txtDetail2, false);
  } else if (index == 0) {
    engine::setActive(txtDetail1, false);
  } else {
    engine::setActive(txtDetail1, false);
    engine::setActive(txtDetail2, false);
  }
}

// --- Page_Synthesis ---

namespace {

// Subscribing and unsubscribing both build the delegate here, so they name the same page and
// method.
engine::Delegate<void()> currencyDelegate(Page_Synthesis* page) {
  return engine::Delegate<void()>::bind(page, &Page_Synthesis::drawCurrency);
}

}  // namespace

void Page_Synthesis::registerType() {
  engine::ComponentRegistry::add<Page_Synthesis>("Page_Synthesis")
      .field("decBtn", &Page_Synthesis::decBtn)
      .field("decBtnCheck", &Page_Synthesis::decBtnCheck)
      .field("cashPanel", &Page_Synthesis::cashPanel)
      .field("silverPanel", &Page_Synthesis::silverPanel)
      .field("trScrollContent", &Page_Synthesis::trScrollContent)
      .field("scrollRect", &Page_Synthesis::scrollRect)
      .field("objBlank", &Page_Synthesis::objBlank)
      .field("objMainScroll", &Page_Synthesis::objMainScroll)
      .field("objMainScrollBar", &Page_Synthesis::objMainScrollBar)
      .field("objSelectArea", &Page_Synthesis::objSelectArea)
      .field("selectSlot", &Page_Synthesis::selectSlot)
      .field("trMaterialTransform", &Page_Synthesis::trMaterialTransform)
      .field("rectMaterial", &Page_Synthesis::rectMaterial)
      .field("scrollRectMaterial", &Page_Synthesis::scrollRectMaterial)
      .field("synBaseEffect", &Page_Synthesis::synBaseEffect)
      .field("synResult", &Page_Synthesis::synResult)
      .field("objEffectMain", &Page_Synthesis::objEffectMain)
      .field("objSlotEffect", &Page_Synthesis::objSlotEffect)
      .field("arrowFirst", &Page_Synthesis::arrowFirst)
      .field("arrowSecond", &Page_Synthesis::arrowSecond)
      .field("arrowThird", &Page_Synthesis::arrowThird);
  engine::UiActions::add<Page_Synthesis>("clickTab", &Page_Synthesis::clickTab);
  engine::UiActions::add<Page_Synthesis>("onClickBack", &Page_Synthesis::onClickBack);
  engine::UiActions::add<Page_Synthesis>("scrollUpdate", &Page_Synthesis::scrollUpdate);
}

// Wires the slot callbacks the first time only, and on each showing takes over the store's
// callbacks and starts again from the first tab's list. The top slot is initialised and cleared
// before its callbacks are set and before the list is built.
void Page_Synthesis::onEnable() {
  engine::Handle<Page_Synthesis> self(this);
  if (!isSet) {
    isSet = true;
    if (SynthesisSlot* top = selectSlot.get()) {
      top->init();
      top->Clear();
      top->setReleaseCallback([self] {
        if (Page_Synthesis* me = self.get()) me->chkSelectSlot();
      });
      top->setSecondArrowCallback([self] {
        if (Page_Synthesis* me = self.get()) me->chkSelectSlot();
      });
      top->setThirdArrowCallback([self] {
        if (Page_Synthesis* me = self.get()) me->thirdTuto();
      });
      top->setSecondTutoCallback([self] {
        if (Page_Synthesis* me = self.get()) me->secondTuto();
      });
    }
    if (SynResult* result = synResult.get()) result->InitSlot();
  }
  // The store holds one subscriber, so this assignment replaces the previous one; onDisable clears
  // it again.
  SynthesisData::synthesisResultCallback = [self](const SynthesisData::RecordPtr& record,
                                                  const std::vector<std::shared_ptr<Card>>& cards) {
    if (Page_Synthesis* me = self.get()) me->completeSynthesis(record, cards);
  };
  // An error answer: the same materials may go again at once.
  SynthesisData::synthesisFailedCallback = [self] {
    if (Page_Synthesis* me = self.get())
      if (SynthesisSlot* top = me->selectSlot.get()) top->endRequest();
  };
  if (!m_subscribed) {
    PlayerData::onCallBack.add(currencyDelegate(this));
    m_subscribed = true;
  }
  viewMode = 1;
  CardData::chkMakeDeployMap();
  // The page may have been left during an effect or with a result open, and onDisable stops the
  // routine without hiding these objects, so they are closed here.
  if (SynthesisBaseEffect* base = synBaseEffect.get()) base->object()->setActive(false);
  if (SynResult* result = synResult.get()) result->object()->setActive(false);
  engine::setActive(objEffectMain, false);
  tabIdx = 1;
  markTab();
  BuildMain();
  // The arrows are hidden before startTutorial, which may show the first one again.
  hideArrows();
  startTutorial();
  showReleaseNotice();
}

// Releases everything that could call into a hidden page. Routines are stopped, so a half-played
// effect does not continue, and dropping selectedModel makes a late closeResult return without
// rebuilding.
void Page_Synthesis::onDisable() {
  if (m_subscribed) {
    PlayerData::onCallBack.remove(currencyDelegate(this));
    m_subscribed = false;
  }
  SynthesisData::synthesisResultCallback = nullptr;
  SynthesisData::synthesisFailedCallback = nullptr;
  stopAllRoutines();
  selectedModel.reset();
}

void Page_Synthesis::onDestroy() {
  // Covers a page destroyed while still subscribed; the flag keeps the delegate from being removed
  // twice.
  if (m_subscribed) PlayerData::onCallBack.remove(currencyDelegate(this));
  m_subscribed = false;
}

void Page_Synthesis::drawCurrency() {
  if (const auto player = PlayerData::get()) {
    if (SilverPanel* p = silverPanel.get()) p->Build(player->silver, true);
    if (CashPanel* p = cashPanel.get()) p->Build(player->cash, true);
  }
}

void Page_Synthesis::markTab() {
  for (const auto& mark : decBtnCheck) engine::setActive(mark, false);
  // Tabs count from 1. A tab without a mark in the layout simply shows none.
  if (tabIdx >= 1 && tabIdx <= kTabs && tabIdx <= static_cast<int>(decBtnCheck.size()))
    engine::setActive(decBtnCheck[static_cast<std::size_t>(tabIdx - 1)], true);
}

void Page_Synthesis::hideArrows() {
  engine::setActive(arrowFirst, false);
  engine::setActive(arrowSecond, false);
  engine::setActive(arrowThird, false);
}

void Page_Synthesis::setListScroll(bool on) {
  if (engine::Object* o = objMainScroll.get())
    if (auto* scroll = o->getComponent<engine::ScrollRect>()) scroll->setVertical(on);
}

void Page_Synthesis::setMaterialScroll(bool on) {
  if (engine::ScrollRect* scroll = scrollRectMaterial.get()) scroll->setVertical(on);
}

// Shows the notice that SR or SSR recipes have opened, if the key-value store has one waiting. The
// stored value must equal the expected word; another non-empty value is cleared without a popup.
void Page_Synthesis::showReleaseNotice() {
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  for (const auto& [key, word, message] :
       { std::tuple { "synthesisSR", "SR", "ID_POPUP_SYNTHESIS_MSG_RELEASE_SR" },
         std::tuple { "synthesisSSR", "SSR", "ID_POPUP_SYNTHESIS_MSG_RELEASE_SSR" } }) {
    const std::string value = store.getString(key, "");
    if (value.empty()) continue;
    // Cleared before the popup, so that the notice appears once and not on every visit.
    store.setString(key, "");
    if (value == word)
      GameView::loadBasePopupSimple(text("ID_COMMON_CONST_MSG_POPUP_TITLE_NAME"), text(message),
                                    nullptr);
  }
}

void Page_Synthesis::BuildMain() {
  drawCurrency();
  if (viewMode == 1) BuildList();
  TextureLoader::loadComplete();
}

// Shows the recipes of the current tab, reusing rows by place. All existing rows are first hidden,
// parked under the page and cleared, then as many as needed are taken back. After a tab of eight
// recipes, one with six leaves rows 7 and 8 parked.
void Page_Synthesis::BuildList() {
  engine::setActive(objMainScroll, true);
  engine::setActive(objMainScrollBar, true);
  engine::setActive(objSelectArea, false);
  engine::setActive(objBlank, false);
  for (auto& [place, handle] : curListItem)
    if (SynthesisSlot* row = handle.get()) {
      // Kept hidden under the page for the next build.
      row->object()->setActive(false);
      row->object()->setParent(object(), false);
      row->Clear();
    }
  viewMode = 1;
  const auto recipes = SynthesisData::getSynthesisList(tabIdx);
  listCount = 0;
  if (recipes.empty()) {
    engine::setActive(objBlank, true);
    return;
  }
  PrefabLoader::TemplatePtr tmpl;
  engine::Handle<Page_Synthesis> self(this);
  int place = 1;
  for (const auto& recipe : recipes) {
    // Looking up a new place adds an empty handle, so a place never used and a row that was
    // destroyed both give null and get a new row.
    SynthesisSlot* row = curListItem[place].get();
    if (!row) {
      // The template is loaded at most once per build while it succeeds, and not at all when the
      // old rows suffice.
      if (!tmpl) tmpl = PrefabLoader::load("synthesis_slot");
      engine::Object* o = tmpl ? tmpl->instantiate(trScrollContent.get()) : nullptr;
      row = o ? o->getComponent<SynthesisSlot>() : nullptr;
      if (!row) {
        Log::w("synthesis page: the recipe row template cannot be made");
        break;
      }
      curListItem[place] = engine::Handle<SynthesisSlot>(row);
      row->init();
      row->setCallbackThisClick([self](ModelPtr m) {
        if (Page_Synthesis* me = self.get()) me->onCallbackClickSynthesisSlot(std::move(m));
      });
    }
    row->Clear();
    row->Build(recipe);
    row->object()->setParent(trScrollContent.get(), false);
    // Moving each row to the end in turn puts the reused and the new rows in recipe order.
    row->object()->setAsLastSibling();
    row->object()->setActive(true);
    ++listCount;
    ++place;
  }
}

// The current tab is left as it is, and in the tutorial a change of tab is refused. Otherwise the
// page returns to list mode, even from the select view, and rebuilds.
void Page_Synthesis::clickTab(int idx) {
  sound("click");
  if (idx == tabIdx) return;
  if (synthesis::inTutorial()) {
    notice("ID_COMMON_TUTORIAL_MSG_ERROR_CONST");
    return;
  }
  TextureLoader::startLoading(0);
  tabIdx = idx;
  markTab();
  viewMode = 1;
  BuildMain();
}

void Page_Synthesis::onCallbackClickSynthesisSlot(ModelPtr recipe) {
  if (!recipe) return;
  if (synthesis::inTutorial()) {
    // The tutorial allows only the recipe with id 1. Picking it moves the arrow from the recipe to
    // the materials and locks the material scroll, which endTuto unlocks.
    if (recipe->id != 1) {
      notice("ID_COMMON_TUTORIAL_MSG_ERROR_CONST");
      return;
    }
    GameView::runTuto(nullptr, "synthesis", 2);
    engine::setActive(arrowFirst, false);
    engine::setActive(arrowSecond, true);
    setMaterialScroll(false);
  }
  BuildSelect(std::move(recipe));
}

// Opens the select view for a recipe: first the top slot, then one tile per usable card.
// closeResult calls it again after a synthesis, so it must drop the whole earlier selection and
// read cards and points anew.
void Page_Synthesis::BuildSelect(ModelPtr recipe) {
  viewMode = 2;
  engine::setActive(objMainScroll, false);
  engine::setActive(objMainScrollBar, false);
  engine::setActive(objSelectArea, true);
  SynthesisSlot* top = selectSlot.get();
  if (!top || !recipe) return;
  // The order matters: Clear removes the old recipe, Build fills in the new one, and
  // BuildSelectTop then changes the hint and click button that Build has just set.
  top->Clear();
  top->Build(recipe);
  top->BuildSelectTop();
  if (Game::webMBGA && recipe->card_grade > 3) {
    top->showMbgaBack(true, 0);
    top->showMbgaDetail(true, 0);
    if (recipe->card_grade == 5) {
      top->showMbgaBack(true, 1);
      top->showMbgaDetail(true, 1);
    }
  }
  // Old tiles are parked under the page as the list rows are; those beyond the new card count stay
  // hidden there.
  for (const auto& handle : curMaterialListItem)
    if (engine::Object* o = handle.get()) {
      o->setActive(false);
      o->setParent(object(), false);
      if (auto* tile = o->getComponent<ArmyInfoSlot>()) tile->Clear(true);
    }
  curMaterialSelectMap.clear();
  engine::setActive(objBlank, false);
  const auto cards = CardData::getSynthesisCardList(recipe->card_grade, recipe->card_type);
  if (cards.empty()) engine::setActive(objBlank, true);
  // The focus may point at a tile about to be given another card.
  ArmyInfoSlot::focused = {};
  PrefabLoader::TemplatePtr tmpl;
  engine::Handle<Page_Synthesis> self(this);
  materialCount = 0;
  for (const auto& card : cards) {
    if (!card) continue;
    // The index counts tiles made, not cards seen, so a null card leaves no gap in the list.
    const std::size_t i = static_cast<std::size_t>(materialCount);
    ArmyInfoSlot* tile = nullptr;
    if (i < curMaterialListItem.size())
      if (engine::Object* o = curMaterialListItem[i].get()) tile = o->getComponent<ArmyInfoSlot>();
    if (!tile) {
      if (!tmpl) tmpl = PrefabLoader::load("army_slot");
      engine::Object* o = tmpl ? tmpl->instantiate(trMaterialTransform.get()) : nullptr;
      tile = o ? o->getComponent<ArmyInfoSlot>() : nullptr;
      if (!tile) {
        Log::w("synthesis page: the card tile template cannot be made");
        break;
      }
      // A tile that was destroyed is replaced in its own place; otherwise the list grows by one.
      if (i < curMaterialListItem.size()) curMaterialListItem[i] = engine::ObjectHandle(o);
      else curMaterialListItem.emplace_back(o);
      tile->Init();
      tile->setSynthesis(true);
      tile->SetSynthesisCallback([self](ArmyInfoSlot* t) {
        if (Page_Synthesis* me = self.get()) me->onCallbackArmySlotClick(t);
      });
    }
    tile->Clear(true);
    // The tap rule counts on from these values, so a reused tile must start at zero or the new
    // card would inherit the old card's taps.
    tile->synPlusExp = tile->synMinExp = tile->addAll = 0;
    tile->Build(card->card_id, 0);
    curMaterialSelectMap.try_emplace(card->card_id, tile);
    tile->unCheck();
    tile->object()->setParent(trMaterialTransform.get(), false);
    tile->object()->setAsLastSibling();
    tile->object()->setActive(true);
    ++materialCount;
  }
  if (engine::ScrollRect* scroll = scrollRectMaterial.get()) scroll->setVerticalNormalizedPosition(1);
  // Rounds up so that a partly filled last row gets its full height. If a row held 4 tiles, 9
  // cards would give (9 + 3) / 4 = 3 rows.
  const int rows = (materialCount + kTilesPerRow - 1) / kTilesPerRow;
  if (engine::Object* rect = rectMaterial.get())
    rect->setHeight(static_cast<float>(rows) * kTileRowHeight);
  TextureLoader::loadComplete();
}

void Page_Synthesis::onCallbackArmySlotClick(ArmyInfoSlot* tile) {
  if (!tile || tile->getCardInfo() == 0) return;
  if (SynthesisSlot* top = selectSlot.get()) top->addCardOne(tile, 1);
}

// Receives the answer to a send. The slots are still filled here and the effect reads them; the
// request flag is cleared later by the effect, or at once when the page is hidden or there is no
// record.
void Page_Synthesis::completeSynthesis(const std::shared_ptr<Synthesis>& record,
                                       const std::vector<std::shared_ptr<Card>>& results) {
  SynthesisSlot* top = selectSlot.get();
  if (!record) {
    Log::e("error no sysBean");
    // Nothing to show: the materials stay and may go again.
    if (top) top->endRequest();
    return;
  }
  if (!top) return;
  top->BuildNoReleaseBtn(objSlotEffect);
  if (object()->activeInHierarchy()) startRoutine("effect", effect(record, results));
  else top->endRequest();
}

// Plays the two-second effect and then opens the result. Record and cards are taken by value
// because the routine goes on after the caller's references may be gone.
engine::Routine Page_Synthesis::effect(std::shared_ptr<Synthesis> record,
                                       std::vector<std::shared_ptr<Card>> results) {
  sound("light");
  engine::setActive(objEffectMain, true);
  co_await engine::wait::seconds(1.0);
  if (SynthesisSlot* top = selectSlot.get()) {
    top->ClearArmySlot();
    // The used materials are gone: a send may go again.
    top->endRequest();
  }
  co_await engine::wait::seconds(1.0);
  engine::setActive(objEffectMain, false);
  // The recipe comes from the answer, not from the top slot. It is null for an unknown id, and
  // closeResult then does nothing.
  selectedModel = SynthesisData::getModel(record->synthesis_id);
  engine::Handle<Page_Synthesis> self(this);
  // No cards means the points did not yet make one, so the base effect is shown instead of the
  // card result. Where a layout lacks the object, the select view is rebuilt at once.
  if (results.empty()) {
    if (SynthesisBaseEffect* base = synBaseEffect.get()) {
      base->object()->setActive(true);
      base->Build(selectedModel, [self] {
        if (Page_Synthesis* me = self.get()) me->onCloseBaseEffect();
      });
    } else {
      closeResult();
    }
  } else if (SynResult* result = synResult.get()) {
    result->object()->setActive(true);
    result->Build(selectedModel, results, [self] {
      if (Page_Synthesis* me = self.get()) me->onCloseResult();
    });
  } else {
    closeResult();
  }
  // State 2 after the answer means the tutorial's synthesis has gone through, so its last step
  // runs and ends in endTuto.
  if (synthesis::tutorialState() == 2)
    GameView::runTuto(
        [self] {
          if (Page_Synthesis* me = self.get()) me->endTuto();
        },
        "synthesis", 3);
}

// Rebuilds the select view for the finished recipe, with its new stored points and remaining
// cards. The model is moved out first, so a second close finds none and returns.
void Page_Synthesis::closeResult() {
  if (!selectedModel) return;
  ModelPtr recipe = std::move(selectedModel);
  selectedModel.reset();
  BuildSelect(std::move(recipe));
}

void Page_Synthesis::onCloseBaseEffect() {
  sound("click_back");
  if (SynthesisBaseEffect* base = synBaseEffect.get()) base->object()->setActive(false);
  closeResult();
}

void Page_Synthesis::onCloseResult() {
  sound("click_back");
  if (SynResult* result = synResult.get()) result->object()->setActive(false);
  closeResult();
}

void Page_Synthesis::onClickBack() {
  sound("click_back");
  if (synthesis::inTutorial()) {
    notice("ID_COMMON_TUTORIAL_MSG_ERROR_CONST");
    return;
  }
  // Back goes one level up: from the select view to the list, and from the list to the main page.
  if (viewMode == 2) {
    BuildList();
    return;
  }
  GameView::loadPage("main", true);
}

// Fits the scroll area to the number of rows that BuildList managed to make.
void Page_Synthesis::scrollUpdate() {
  if (engine::Object* rect = scrollRect.get())
    rect->setHeight(static_cast<float>(listCount) * kRowHeight);
}

// Picks up the tutorial where the player left it. State 0 runs the opening step and then requests
// the tutorial card; state 1 has that behind it and goes straight to the first arrow. Both lock
// the list scroll, which endTuto unlocks.
void Page_Synthesis::startTutorial() {
  const int state = synthesis::tutorialState();
  if (state == 0) {
    setListScroll(false);
    engine::Handle<Page_Synthesis> self(this);
    GameView::runTuto(
        [self] {
          if (Page_Synthesis* me = self.get()) me->getTutoCard();
        },
        "synthesis", 0);
  } else if (state == 1) {
    setListScroll(false);
    engine::setActive(arrowFirst, true);
  }
}

// Sends the current tutorial state and continues with firstTuto once the call reports back.
void Page_Synthesis::getTutoCard() {
  engine::Handle<Page_Synthesis> self(this);
  CardLogic::doSynthesisForTuto(
      [self] {
        if (Page_Synthesis* me = self.get()) me->firstTuto();
      },
      synthesis::tutorialState());
}

void Page_Synthesis::firstTuto() {
  engine::Handle<Page_Synthesis> self(this);
  GameView::runTuto(
      [self] {
        if (Page_Synthesis* me = self.get()) engine::setActive(me->arrowFirst, true);
      },
      "synthesis", synthesis::tutorialState());
}

void Page_Synthesis::secondTuto() {
  // Called by the slot just before the tutorial's request goes out, when there is nothing left to
  // point at.
  hideArrows();
}

// The gauge has reached 100 percent, so the arrow moves from the materials to the synthesis
// button. chkSelectSlot moves it back when a card is released or the gauge ends below 100.
void Page_Synthesis::thirdTuto() {
  if (!synthesis::inTutorial()) return;
  engine::setActive(arrowSecond, false);
  engine::setActive(arrowThird, true);
}

void Page_Synthesis::chkSelectSlot() {
  if (!synthesis::inTutorial()) return;
  engine::setActive(arrowThird, false);
  engine::setActive(arrowSecond, true);
}

// Reports the final tutorial state without waiting for a reply and unlocks both scroll areas that
// the earlier steps had locked.
void Page_Synthesis::endTuto() {
  CardLogic::doSynthesisForTuto(nullptr, synthesis::tutorialState());
  setListScroll(true);
  setMaterialScroll(true);
}
