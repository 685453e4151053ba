// The hero quest line of the crawl's variant (SampleWorld::takeVariantState):
// a player past the tutorial, with an achievement of group 2 finished, goes
// on with the "hero" quests of group kHeroGroup, which the home page's
// tutorial button shows in the tutorial popup. The master rows of the line
// (three steps) are the quest table's; the world runs its steps 2 and 3,
// each reached at a player level, and answers their confirmation, their
// claims and the group's claim from its state.

#include <optional>
#include <string>

#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"

namespace testkit {

namespace {

struct HeroStep {
  int idx;
  int level;
  // The step's reward as the master row has it ('s' silver, 'g' dia).
  char kind;
  int amount;
};

// The steps the world runs; the line's first lies behind the player.
constexpr HeroStep kHeroSteps[] = { { 2, 10, 's', 500 }, { 3, 20, 'g', 20 } };
constexpr HeroStep kHeroGroupReward { 0, 0, 'g', 50 };
constexpr int kFirstRun = 2;
constexpr int kLastStep = 3;
constexpr int kLastTaken = 4;
constexpr int kLineDone = 5;

const HeroStep& heroStep(int idx) {
  return kHeroSteps[idx - kFirstRun];
}

std::string rewardText(const HeroStep& s) {
  return std::string(1, s.kind) + "0*" + std::to_string(s.amount);
}

std::string heroQuest(const HeroStep& s, int state) {
  return questRecordXml({ .group = SampleWorld::kHeroGroup,
                          .type = "hero",
                          .idx = s.idx,
                          .state = state,
                          .reward = rewardText(s),
                          .cond = "reach_player_level",
                          .condType = "reach",
                          .endType = s.idx < kLastStep ? "next" : "",
                          .maxCount = s.level,
                          .groupReward = rewardText(kHeroGroupReward),
                          .qcode = SampleWorld::kHeroGroup * 100 + s.idx });
}

// The achievement whose end opens the hero line to the player.
std::string finishedAchievement() {
  return questRecordXml({ .group = 2,
                          .type = "normal",
                          .idx = 3,
                          .state = 4,
                          .count = 1,
                          .reward = "s0*100",
                          .silver = 50,
                          .exp = 10,
                          .cond = "do_dungeon_normal",
                          .groupReward = "s0*500",
                          .qcode = SampleWorld::kFinishedAchievement });
}

std::string rewardField(const HeroStep& s) {
  return tagXml(s.kind == 's' ? "reward_silver" : "reward_cash", s.amount);
}

// The record of the step the line's progress is at (heroProgress()), for a
// player of that level: a running step is claimable once the level is its.
std::string stepRecord(int progress, int level) {
  if (progress >= kLastTaken) return heroQuest(heroStep(kLastStep), progress == kLineDone ? 4 : 3);
  const HeroStep& s = heroStep(progress);
  return heroQuest(s, level >= s.level ? 2 : 1);
}

}  // namespace

void SampleWorld::takeHeroLine() {
  std::lock_guard lock(m_mutex);
  m_heroStep = kFirstRun;
}

int SampleWorld::heroProgress() const {
  std::lock_guard lock(m_mutex);
  return m_heroStep;
}

// With the lock held.
std::string SampleWorld::heroQuests() const {
  if (m_heroStep == 0 || m_tutorial < 2) return {};
  return finishedAchievement() + stepRecord(m_heroStep, playerNumber("level"));
}

std::optional<StandInAnswer> SampleWorld::heroAnswer(const std::string& action,
                                                     const StandInRequest& request) {
  const bool group = action == "quest2/doCompleteGroup";
  std::string body;
  {
    std::lock_guard lock(m_mutex);
    if (m_heroStep == 0 || m_tutorial < 2) return std::nullopt;
    if (group) {
      if (request.param("group_id") != std::to_string(kHeroGroup)) return std::nullopt;
    } else {
      const std::optional<long long> qcode = numberParam(request, "qcode");
      if (!qcode || *qcode / 100 != kHeroGroup) return std::nullopt;
      // A step the line is not at is not the player's to confirm or claim.
      if (m_heroStep >= kLastTaken || *qcode != kHeroGroup * 100 + m_heroStep)
        return StandInAnswer::xml(refusalXml(refused::kClaimed));
    }
    if (action == "quest2/checkReady")
      return StandInAnswer::xml(answerXml(stepRecord(m_heroStep, playerNumber("level"))));
    const HeroStep* paid = nullptr;
    if (group) {
      if (m_heroStep != kLastTaken) return StandInAnswer::xml(refusalXml(refused::kClaimed));
      paid = &kHeroGroupReward;
    } else {
      paid = &heroStep(m_heroStep);
      if (playerNumber("level") < paid->level)
        return StandInAnswer::xml(refusalXml(refused::kClaimed));
    }
    credit(paid->kind, paid->amount);
    remember();
    m_heroStep = group ? kLineDone : m_heroStep + 1;
    // A step's claim answers the line's next record (the last step's, left
    // with its group to claim), the group's claim its finished record.
    const std::string quest = stepRecord(m_heroStep, playerNumber("level"));
    body = "<player>@PLAYER@" + rewardField(*paid) + "</player><player_quest2>" +
           xml::tagValue(fixtureText("game/quest2/Quest2List.xml"), "player_quest2") +
           "</player_quest2>" + (group ? quest : "<quest2_list>" + quest + "</quest2_list>");
  }
  return withPlayer(answerXml(body));
}

}  // namespace testkit
