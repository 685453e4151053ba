#pragma once
// Plain record types kept with the battle inputs. No battle rule makes or
// reads them (the battle's own buff is the top-level DBuff).

#include <string>

class DefenceData {
public:
  struct DMSkill {
    enum class SkillType : int {};
    int id { 0 };
  };
  struct DMBuff {
    enum class BuffType : int { Stun = 0, Slow = 1 };
    int groupId { 0 };
    BuffType type { BuffType::Stun };
    int duration { 0 };
  };
  struct DMBuffGroup {
    std::string image;
  };
  struct DBuff {
    DMBuff model;
    int until { 0 };
    float value { 0 };
  };
  struct DBuffGroup {
    DMBuffGroup model;
    int count { 0 };
    float value { 0 };
  };
};
