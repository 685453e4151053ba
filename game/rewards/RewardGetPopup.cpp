/*
 * Steps through a list of granted rewards, drawing one at a time. onEnable copies the title and
 * the list out of the popup's arguments, resets the position and draws the first entry; each
 * confirm moves index on and either calls Build again or closes. rewardItem is the entry on show,
 * and a null one marks an empty list, which closeEmpty ends a frame later. Build turns the type
 * word into a background, a main picture and a label. The pictures arrive later through
 * ImageLoader's callback, so Build only requests them.
 */
#include "rewards/RewardGetPopup.h"

#include <any>
#include <optional>
#include <string>

#include "cards/CollectionData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Value.h"
#include "rewards/ItemPicture.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardScreenHooks.h"
#include "rewards/RewardTable.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void RewardGetPopup::registerType() {
  engine::ComponentRegistry::add<RewardGetPopup>("RewardGetPopup")
      .child("title", &RewardGetPopup::title, "title")
      .child("itemCount", &RewardGetPopup::itemCount, "itemCount")
      .child("imgMain", &RewardGetPopup::imgMain, "imgMain")
      .field("imgBg", &RewardGetPopup::imgBg);
  engine::UiActions::add<RewardGetPopup>("onClickEnter", &RewardGetPopup::onClickEnter);
}

void RewardGetPopup::onEnable() {
  // basePopup has to be found before the arguments can be read, so the lookup is run from here
  // too; its own guard makes a repeated call do nothing.
  onStart();
  std::string titleText;
  rewardList.clear();
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    if (args.size() > 0)
      if (const auto* t = std::any_cast<std::string>(&args[0])) titleText = *t;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. Null entries
    // of the list are dropped, so each index below the list's size has a reward to draw.
    if (args.size() > 1)
      if (const auto* l = std::any_cast<std::vector<std::shared_ptr<RewardItem>>>(&args[1]))
        for (const auto& item : *l)
          if (item) rewardList.push_back(item);
  }
  engine::setText(title, titleText);
  // The component may be enabled again for another list, so the position and the current reward
  // are set anew on each opening.
  index = 0;
  rewardItem = rewardList.empty() ? nullptr : rewardList.front();
  if (rewardItem) Build();
  TextureLoader::loadComplete();
  // The manager puts the popup on its layer's stack only after this
  // opening step: the close waits a frame, so it closes this popup and
  // not the one beneath.
  if (!rewardItem) startRoutine(closeEmpty());
}

// Both conditions are tested again after the wait: within that frame the popup may have been
// hidden, or enabled again with rewards to show, and then it must not be closed from here.
engine::Routine RewardGetPopup::closeEmpty() {
  co_await engine::wait::nextFrame();
  if (object()->activeInHierarchy() && !rewardItem) close();
}

void RewardGetPopup::onStart() {
  if (basePopup) return;
  basePopup = object()->getComponent<Popup>();
  // The callback is stored in the popup and may be called after this component is gone, so it
  // captures a handle and looks the component up on each call instead of keeping a bare pointer.
  engine::Handle<RewardGetPopup> self(this);
  if (Popup* p = basePopup.get())
    p->callbackEscape = [self] {
      if (RewardGetPopup* r = self.get()) r->onClickEnter();
    };
}

// With two rewards, the first press takes index from 0 to 1 and draws the second; the next takes
// it to 2, which is past the end, and closes. An empty list goes to 1 and closes straight away.
void RewardGetPopup::onClickEnter() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  ++index;
  if (index >= 0 && index < static_cast<int>(rewardList.size())) {
    rewardItem = rewardList[static_cast<std::size_t>(index)];
    Build();
    return;
  }
  close();
}

// The quest update is run even when there is no popup to close, and after the close when there is
// one.
void RewardGetPopup::close() {
  if (Popup* p = basePopup.get()) p->closePopup();
  RewardScreenHooks::afterQuestUpdate();
}

void RewardGetPopup::Build() {
  if (!rewardItem) return;
  const RewardItem& r = *rewardItem;
  const std::string word = r.type.value_or(std::string());
  std::string label = r.getName();
  const std::string withAmount = "x" + std::to_string(r.amount);

  // The background follows the grade of a card or gift; other types take the grade 1 picture. The
  // whole step is skipped when the scene has no background widget.
  if (engine::RawImage* bg = imgBg.get()) {
    if (word == "Card" || word == "CardPiece") {
      if (auto grade = ItemPicture::cardGrade(r.id))
        ItemPicture::request("CardGradeBG", std::to_string(*grade), &ImageLoader::procImgMain, bg,
                             "jpg");
    } else if (word == "Gift") {
      if (auto grade = ItemPicture::giftGrade(r.id))
        ItemPicture::request("CardGradeBg", "bg_gift_" + std::to_string(*grade),
                             &ImageLoader::procImgMain, bg, *grade == 1 ? "jpg" : "png");
    } else {
      ItemPicture::request("CardGradeBG", "1", &ImageLoader::procImgMain, bg, "jpg");
    }
  }

  engine::RawImage* main = imgMain.get();
  // Hidden while loading: the picture callback shows it again.
  auto picture = [main](const std::string& folder, const std::optional<std::string>& name,
                        const std::string& ext, bool clearTexture) {
    // Without a name nothing is requested, so the widget stays hidden. clearTexture also drops the
    // old texture at once instead of holding it until the new one arrives.
    if (!main) return;
    main->setEnabled(false);
    if (clearTexture) main->setTexture(nullptr);
    if (name) ItemPicture::request(folder, *name, &ImageLoader::procImgMain, main, ext);
  };
  auto count = [&](const std::string& suffix) { label += suffix; };
  auto tablePicture = [&] {
    if (auto pic = RewardTable::pictureOf(r)) picture(pic->folder, pic->name, pic->ext, true);
  };

  if (word == "Puzzle") {
    auto puzzle = CollectionData::getPuzzle(r.id);
    // A puzzle reward uses its amount as the piece number in the file name: image "map" with
    // amount 3 asks for "map_3". That is why no amount is added to the label.
    picture("Puzzle",
            puzzle ? std::optional<std::string>(puzzle->image + "_" + std::to_string(r.amount))
                   : std::nullopt,
            "jpg", true);
    // Cuts the lowest 6.5 percent off the picture: the rectangle starts at 0.065 and is 0.935
    // high, which together reach the top edge at 1.
    if (main) main->setUvRect({ 0.0f, 0.065f, 1.0f, 0.935f });
  } else if (word == "Card" || word == "CardPiece") {
    picture("CardBase", ItemPicture::cardArt(r.id), "png", true);
    count(withAmount);
  } else if (word == "Scroll" || word == "GachaPoint") {
    // The table supplies just the file name here; folder and extension are fixed to the large jpg
    // form, whatever the table's row says.
    auto pic = RewardTable::pictureOf(r);
    picture("COMMON", pic ? std::optional<std::string>(pic->name) : std::nullopt, "jpg", true);
    count(withAmount);
  } else if (word == "Gift") {
    picture("Gift", ItemPicture::giftArt(r.id), "png", false);
    count(withAmount);
  } else if (word == "Equip") {
    const auto& slot = RewardHooks::get().equipModel;
    const auto row = slot ? slot(r.id) : std::nullopt;
    picture("equip", row ? std::optional<std::string>(row->image) : std::nullopt, "png", false);
    // An equipment reward's amount is its enhancement; only experience
    // equipment counts in amounts.
    count(row && row->main_type == "equipExpUp" ? withAmount : "x1");
  } else if (word == "SummonTicket") {
    picture("COMMON", std::string("SSR"), "jpg", true);
    count("x1");
  } else if (word == "EventAp") {
    tablePicture();
    count(RewardTable::name(word) + withAmount);
  } else if (word == "LevelupPieceSelect") {
    tablePicture();
    count("x1");
  } else if (word == "EquipMaterial") {
    picture("COMMON", ItemPicture::materialArt(r.id), "png", true);
    count(withAmount);
  } else if (word == "LevelupPiece" ||
             (word != "Exp" && word != "CardChoiceTicket" && RewardTable::picture(word))) {
    // Experience and the choice ticket show their name alone.
    tablePicture();
    count(withAmount);
  }
  engine::setText(itemCount, label);
}
