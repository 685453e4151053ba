#pragma once
// "guild_member" (one argument: a player id): another player's profile as
// the server answers it (level, name, guild, grade, rank, points, the main
// card and a deck of up to twelve cards) and the rights the viewer holds
// over that player: hand over the mastership, promote, demote, exile. A
// right withheld is greyed and does not react; the server decides the rest.
//
// Children: "imgChar" (RawImage), "textName", "textGuildName", "textGrade",
// "textRank", "textPoint" (Text), "btnAuth", "btnUp", "btnDown", "btnSuc";
// field "charSlotList" (twelve GradeFrameImage). Actions "onClickAuth",
// "onClickPrivUp", "onClickPrivDown", "onClickPrivSuc", "onClose".

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"
#include "social/guild/GuildLogic.h"

class Player;
class GradeFrameImage;

class GuildMemberInfoPopup : public engine::Component {
public:
  static constexpr std::size_t kDeckSlots = 12;

  struct Rights {
    bool auth { false }, up { false }, down { false }, exile { false };
    bool operator==(const Rights&) const = default;
  };

  static void registerType();
  // What a viewer of `viewerGrade` (0 without a membership) may do to the
  // profile.
  static Rights rightsOver(std::int32_t viewerGrade, const Player& profile, std::int32_t selfId);
  // The card ids of the first twelve deck entries (0 for an empty or
  // malformed one), and the costume of each card the costume list names.
  static std::vector<std::int32_t> deckCards(std::string_view deploy);
  static std::map<std::int32_t, std::int32_t> costumes(std::string_view list);

  void onEnable() override;

  void Build(std::shared_ptr<Player> profile);
  void onClickAuth();
  void onClickPrivUp();
  void onClickPrivDown();
  void onClickPrivSuc();
  void onAuthCall();
  void onPrivUpCall();
  void onPrivDownCall();
  void onExileCall();
  void onClose();

  std::shared_ptr<Player> paramPlayer;
  engine::Handle<Popup> basePopup;
  engine::Handle<engine::RawImage> imgChar;
  engine::Handle<engine::Text> textName, textGuildName, textGrade, textRank, textPoint;
  std::vector<engine::Handle<GradeFrameImage>> charSlotList;
  engine::ObjectHandle btnAuth, btnUp, btnDown, btnSuc;

private:
  void ask(const char* key, void (GuildMemberInfoPopup::*yes)());
  GuildLogic::ProfileAction redraw();
};
