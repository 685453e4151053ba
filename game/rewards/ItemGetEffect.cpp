/*
 * Plays queued rewards as a chain of views on one overlay object. Adding an item starts show only
 * when nothing is playing; otherwise the item waits until remove, called by a tap in update or
 * through GameView::onCloseItemEffect, moves on to the next. beginView marks the start of a view,
 * and isPlay stays true across the whole chain, so the quest update runs once at its end. Grade
 * views start at once without queueing, and closing one continues with whatever is still in the
 * queue.
 */
#include "rewards/ItemGetEffect.h"

#include <optional>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/HandleOps.h"
#include "rewards/ItemPicture.h"
#include "rewards/RewardScreenHooks.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kEffectPiece = "조각/연출조각";
// Completed with a number counted from 1, so piece index 0 is found under the path ending in 1.
constexpr const char* kPiece = "조각/조각";

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

void setShown(const engine::ObjectHandle& o, bool on) {
  if (engine::Object* obj = o.get()) obj->setActive(on);
}

// A missing board, child or component all come back as null, which picture ignores, so an
// incomplete board simply lacks that part.
engine::RawImage* rawImageAt(engine::Object* board, const std::string& path) {
  engine::Object* o = board ? board->tryFind(path) : nullptr;
  return o ? o->getComponent<engine::RawImage>() : nullptr;
}

void picture(const std::string& name, engine::RawImage* target) {
  if (!target) return;
  ItemPicture::request("TowerBossPuzzle", name, &ImageLoader::procImgMain, target, "png");
}

// Pointer and touches count when they go down, the two keys when they are released.
bool tapped() {
  const engine::Input& in = engine::Input::current();
  if (in.pointerWentDown()) return true;
  for (const engine::Touch& t : in.touches())
    if (t.phase == engine::TouchPhase::Began) return true;
  return in.keyWentUp(engine::Key::KeypadEnter) || in.keyWentUp(engine::Key::Return);
}

}  // namespace

void ItemGetEffect::registerType() {
  engine::ComponentRegistry::add<ItemGetEffect>("ItemGetEffect")
      .child("listItem", &ItemGetEffect::listItem, "listItem")
      .child("textMsgTitle", &ItemGetEffect::textMsgTitle, "textMsgTitle")
      .child("textMsg", &ItemGetEffect::textMsg, "textMsg")
      .child("textMsgCount", &ItemGetEffect::textMsgCount, "textMsgCount")
      .child("warGradeImage", &ItemGetEffect::warGradeImage, "warGradeImage")
      .child("bg1", &ItemGetEffect::bg1, "bg1")
      .child("bg2", &ItemGetEffect::bg2, "bg2")
      .child("towerPuzzle", &ItemGetEffect::towerPuzzle, "towerPuzzle")
      .child("towerPuzzle2", &ItemGetEffect::towerPuzzle2, "towerPuzzle2")
      .child("towerPuzzle3", &ItemGetEffect::towerPuzzle3, "towerPuzzle3");
}

void ItemGetEffect::awake() {
  GameView::registerItemEffect(this);
  // Each board has its own growing image, looked up once here and chosen later by the number of
  // pieces.
  oper = rawImageAt(towerPuzzle.get(), kEffectPiece);
  oper2 = rawImageAt(towerPuzzle2.get(), kEffectPiece);
  oper3 = rawImageAt(towerPuzzle3.get(), kEffectPiece);
}

void ItemGetEffect::update() {
  // While the piece shrinks, taps are not read. From 2.0 the size falls by 1 per second of
  // unscaled time, so the view can be tapped away after about one second.
  if (isPiece) {
    pieceSize -= engine::Time::unscaledDeltaTime();
    if (pieceSize < 1.0f) {
      // Clamped before the scale is applied, so the last step lands on exactly 1 instead of
      // slightly below.
      pieceSize = 1.0f;
      isPiece = false;
    }
    for (const auto* piece : { &oper, &oper2, &oper3 })
      if (engine::RawImage* p = piece->get())
        p->object()->setLocalScale({ pieceSize, pieceSize, pieceSize });
    return;
  }
  // Reached only when no piece is moving, so this matters for reward and grade views, which would
  // otherwise read the press that opened them.
  if (engine::Time::frameCount() == m_viewFrame) return;
  if (tapped()) remove();
}

void ItemGetEffect::addAndShow(std::shared_ptr<RewardItem> item) {
  // Null items are never queued; show reads through each entry without checking it.
  if (item) queueList.push_back(std::move(item));
  // During a view the item only waits. Starting show here would replace the view the player is
  // still looking at.
  if (!queueList.empty() && !isPlay) show();
}

void ItemGetEffect::addListAndShow(const std::vector<std::shared_ptr<RewardItem>>& itemList) {
  if (itemList.empty()) return;
  for (const auto& item : itemList)
    if (item) queueList.push_back(item);
  if (!queueList.empty() && !isPlay) show();
}

// Sets up what each view shares: the playing flag, the global open flag, the close callback and
// the starting frame.
void ItemGetEffect::beginView() {
  isPlay = true;
  GameView::IS_ITEM_EFFECT_OPEN = true;
  // The callback holds a handle rather than a raw pointer, so calling it after this component is
  // gone does nothing.
  engine::Handle<ItemGetEffect> self(this);
  GameView::onCloseItemEffect = [self] {
    if (ItemGetEffect* e = self.get()) e->remove();
  };
  m_viewFrame = engine::Time::frameCount();
}

void ItemGetEffect::show() {
  // A tower item that does not fit its boss is skipped: the next one shows,
  // or the overlay ends as after its last view.
  while (!queueList.empty()) {
    std::shared_ptr<RewardItem> item = queueList.front();
    // Taken off before it is shown, so remove sees only the items still to come.
    queueList.pop_front();
    beginView();
    if (item->type == "TowerPuzzle") {
      if (tryTowerPuzzle(*item)) return;
      continue;
    }
    engine::setActive(listItem, true);
    if (imgItem* cell = listItem.get()) cell->BuildRewardItem(*item);
    std::string count;
    // A Puzzle's amount is a piece number (ItemInfoPopup builds a picture name from it), so the
    // text is fixed at "x1". Equip shows no count, and other types show at least 1: an amount of 0
    // reads "x1".
    if (item->type == "Puzzle")
      count = "x1";
    else if (item->type != "Equip")
      count = "x" + std::to_string(item->amount > 0 ? item->amount : 1);
    engine::setText(textMsgCount, count);
    engine::setText(textMsgTitle, text("ID_COMMON_ITEM_MSG_GET_ITEM_TITLE_MSG"));
    engine::setText(textMsg, L::get("ID_COMMON_ITEM_MSG_GET_ITEM_EFFECT_MSG",
                                    { "<color=#38e5ff>" + item->getName() + "</color>" })
                                 .value_or(std::string()));
    setShown(bg1, true);
    setShown(bg2, true);
    setShown(warGradeImage, false);
    hideBoards();
    updateActive();
    return;
  }
  // Reached with the queue empty. isPlay is true here when beginView ran for items that were all
  // skipped, and the view is then closed as remove would close it. Without a started view nothing
  // happens.
  if (isPlay) {
    isPlay = false;
    GameView::IS_ITEM_EFFECT_OPEN = false;
    GameView::onCloseItemEffect = nullptr;
    object()->setActive(false);
    RewardScreenHooks::afterQuestUpdate();
  }
}

void ItemGetEffect::showTowerPuzzle(const RewardItem& item) {
  if (!tryTowerPuzzle(item)) remove();
}

bool ItemGetEffect::tryTowerPuzzle(const RewardItem& item) {
  const RewardScreenHooks& h = RewardScreenHooks::get();
  const std::optional<TowerBossRow> boss = h.towerBoss ? h.towerBoss(item.id) : std::nullopt;
  const std::optional<std::string> record =
      boss && h.playerTowerBossPuzzle ? h.playerTowerBossPuzzle(boss->id) : std::nullopt;
  // item.amount is the index of the new piece, counted from 0: a boss with 4 pieces accepts 0 to
  // 3. All checks come before the first change to the screen, so false leaves the display as it
  // was.
  if (!boss || !record || item.amount < 0 || item.amount >= boss->piece) return false;

  setShown(bg1, false);
  setShown(bg2, false);
  setShown(warGradeImage, false);
  // towerPuzzle2 is the default for any piece count other than 8 or 4.
  engine::ObjectHandle board = towerPuzzle2;
  engine::Handle<engine::RawImage> effect = oper2;
  if (boss->piece == 8) {
    board = towerPuzzle;
    effect = oper;
  } else if (boss->piece == 4) {
    board = towerPuzzle3;
    effect = oper3;
  }
  hideBoards();
  setShown(board, true);
  // Starts the shrink in update, from double size down to normal.
  isPiece = true;
  pieceSize = 2.0f;

  engine::Object* b = board.get();
  picture(boss->image + "_s", rawImageAt(b, "img_shadow"));
  for (int i = 0; i < boss->piece; ++i) {
    const std::string n = std::to_string(i + 1);
    engine::RawImage* piece = rawImageAt(b, kPiece + n);
    // Character i of the record tells whether piece i is owned, with '1' to '9' meaning yes. A
    // record shorter than the board counts the rest as not owned.
    const bool owned =
        i < static_cast<int>(record->size()) && (*record)[i] >= '1' && (*record)[i] <= '9';
    if (piece) {
      piece->object()->setActive(owned);
      if (owned) picture(boss->image + "_" + n, piece);
    }
    // The growing image takes the place and picture of the new piece. With 4 pieces, record "1100"
    // and amount 2, pieces 1 and 2 are drawn, the resting images of 3 and 4 are hidden, and the
    // growing image shows picture 3 where piece 3 belongs.
    if (i == item.amount && effect) {
      if (piece) {
        const engine::Vec3 at = piece->object()->localPosition();
        effect->object()->setLocalPosition({ at.x, at.y, 0 });
      }
      picture(boss->image + "_" + n, effect.get());
    }
  }
  engine::setText(textMsgCount, "");
  engine::setText(textMsgTitle, "");
  engine::setText(textMsg, "");
  // Reported only after the item passed the checks, so a skipped item never marks a piece.
  if (h.setPlayerTowerBossPuzzle) h.setPlayerTowerBossPuzzle(boss->id, item.amount);
  updateActive();
  return true;
}

void ItemGetEffect::showGrade(int grade) {
  beginView();
  const auto& name = RewardScreenHooks::get().warGradeName;
  const std::optional<std::string> gradeName = name ? name(grade) : std::nullopt;
  if (engine::Object* g = warGradeImage.get()) {
    TextureLoader::request(
        "BattleGrade", std::to_string(grade),
        [](std::shared_ptr<const engine::Texture> tex, const LoadTarget& target) {
          // The image is looked up again when the texture arrives, and the texture is dropped if
          // the target no longer gives one.
          if (auto* image = target.get<engine::RawImage>()) image->setTexture(std::move(tex));
        },
        g->getComponent<engine::RawImage>(), "png");
    g->setActive(true);
  }
  // Stops a shrink left over from a tower view; otherwise update would keep ignoring taps until it
  // had finished.
  isPiece = false;
  // A reward view leaves its item cell active, so it has to be hidden here.
  engine::setActive(listItem, false);
  engine::setText(textMsgCount, "");
  engine::setText(textMsgTitle, text("ID_COMMON_ITEM_MSG_GET_ITEM_TITLE_MSG"));
  engine::setText(textMsg, gradeName.value_or(std::string()) + text("ID_COMMON_ITEM_MSG_GRADE_UP"));
  setShown(bg1, false);
  setShown(bg2, false);
  hideBoards();
  updateActive();
}

void ItemGetEffect::remove() {
  // Hidden first; when items remain, show switches the object back on through updateActive.
  object()->setActive(false);
  if (!queueList.empty()) {
    show();
    return;
  }
  // Registration hides the overlay too; only the end of a view is news
  // for the quest list.
  const bool ended = isPlay;
  GameView::IS_ITEM_EFFECT_OPEN = false;
  GameView::onCloseItemEffect = nullptr;
  isPlay = false;
  if (ended) RewardScreenHooks::afterQuestUpdate();
}

// Drops the running view and the whole queue without running the quest update. It does not switch
// the overlay object off; remove does that.
void ItemGetEffect::Clear() {
  engine::setText(textMsg, "");
  queueList.clear();
  isPlay = false;
  GameView::IS_ITEM_EFFECT_OPEN = false;
  GameView::onCloseItemEffect = nullptr;
  setShown(warGradeImage, false);
}

void ItemGetEffect::updateActive() {
  object()->setActive(true);
}

void ItemGetEffect::hideBoards() {
  setShown(towerPuzzle, false);
  setShown(towerPuzzle2, false);
  setShown(towerPuzzle3, false);
}
