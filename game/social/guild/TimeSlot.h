#pragma once
// One record of the guild timeline: another member's line (left, with the
// writer's grade icon), the player's own line (right) or a system notice
// (a member joined, left, became master, was promoted or demoted). Chat
// bubbles are as wide as their laid-out line plus 60. Other types draw an
// empty row that still takes its place.
//
// Children: "objOther" with "imgMaster", "imgSub", "textOtherName",
// "otherBGSize" (its "textOtherSay"); "objSelf" with "imgPlayerMaster",
// "imgPlayerSub", "textSelfName", "playerBGSize" (its "textSelfSay");
// "objNotice" with "imgBgNormal", "imgBgAlert", "imgBgGradeChange",
// "textNotice".
//
// The timeline is drawn again after every poll, mostly with the same lines
// on the same rows: a row given a record equal to the one it shows (a new
// copy from the poll answer) keeps what it shows, and a row that does draw
// again lays a label out again only when what its width depends on changed.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/guild/GuildRecords.h"

class TimeSlot : public engine::Component {
public:
  static constexpr float kBubblePadding = 60;

  static void registerType();

  void Clear();
  void Build(std::shared_ptr<Chat> record);

  std::shared_ptr<Chat> chat;
  int chatType { 0 };
  engine::ObjectHandle objOther, objSelf, objNotice;
  engine::Handle<engine::Image> imgMaster, imgSub, imgPlayerMaster, imgPlayerSub;
  engine::Handle<engine::Text> textOtherName, textOtherSay, textSelfName, textSelfSay;
  engine::ObjectHandle otherBGSize, playerBGSize;
  engine::Handle<engine::Image> imgBgNormal, imgBgAlert, imgBgGradeChange;
  engine::Handle<engine::Text> textNotice;

private:
  // What the row was last drawn from.
  struct Drawn {
    bool valid { false };
    bool own { false };
    std::int32_t type { 0 }, grade { 0 };
    std::string name, msg;
  };
  // What a label's preferred width depends on, and that width.
  struct Measured {
    std::string text;
    const void* font { nullptr };
    int fontSize { -1 };
    bool rich { false };
    float width { 0 };
  };
  static float widthOf(const engine::Text& label, Measured& kept);

  Drawn m_drawn;
  Measured m_selfSay, m_selfName, m_otherSay;
};
