#pragma once
// A protective stretch of lane made by an area skill: units of its side
// standing within range of its effect object's x take less skill damage.
// A side keeps its barriers in a chain and owns them; barriers come from a
// free list.

#include <string>
#include <string_view>

#include "battle/BattleList.h"
#include "engine/core/Handle.h"

class DMBase;
class DUnit;

class DBarrier {
public:
  BATTLE_FREE_LIST_NEW(DBarrier)

  DBarrier(engine::ObjectHandle effObject, DMBase* ally);

  void setDuration(float d) { duration = d; }
  void setRange(int r) { range = r; }
  void setPerRatio(float r) { perRatio = r; }
  float getPerRatio() const { return perRatio; }
  void setType(std::string_view t) { type = t; }

  // One frame: the barrier's entries of the side's units from the tail to
  // the head, or its end, after which the side has removed and deleted it.
  void update(float dt, DUnit* tail);
  void DestorySo();

  DBarrier* prevBarrier { nullptr };
  DBarrier* nextBarrier { nullptr };
  float duration { 0 };
  float curTime { 0 };
  int range { 0 };
  bool isEnd { false };
  float perRatio { 0 };
  std::string type;
  engine::ObjectHandle effObject;
  DMBase* ally { nullptr };
};
