#pragma once
// The map of one battle, made by the start answer.

#include <optional>
#include <string>

class DMMap {
public:
  enum class OppoType : int { Normal = 0 };

  bool isTest { false };
  int sectionId { 0 };
  int stageId { 0 };
  // Width in background pixels.
  int length { 0 };
  // The background set: a map_tile as decimal text, "PVP" or "TOWER".
  std::optional<std::string> mapImageKey;
  // -1: no limit.
  int timeout { -1 };
  OppoType oppoType { OppoType::Normal };
  std::string genScript;
  int infGenScriptId { 1 };
  int infMonsterId { 1 };
};
