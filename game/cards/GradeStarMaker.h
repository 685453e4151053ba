#pragma once
// A row of grade stars: filled up to the card's grade over an optional row
// of empty stars up to the kind's maximum grade. Stars are cloned from a
// template on first use and kept; each star's picture is asked for once.
//
// Scene fields: "objectStar" (the template, with an Image), "emptyContainer",
// "fillContainer" (objects), "starSize" (0 small, 1 middle, 2 large).

#include <string>
#include <vector>

#include "cards/CardType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class GradeStarMaker : public engine::Component {
public:
  enum class STAR_SIZE { small = 0, middle = 1, large = 2 };

  // Stars a row makes at most: a grade from the master table or an answer
  // beyond it is drawn as this many, not as that many objects.
  static constexpr int kMaxStars = 10;
  // `count` brought into 0..kMaxStars; a count beyond is logged with `where`.
  static int boundedStars(int count, const char* where);

  static void registerType();

  void Build(CardType type, int grade, bool showEmpty);
  void setStars(std::vector<engine::ObjectHandle>& objList, const engine::ObjectHandle& container,
                const std::string& imageName, int grade, int maxGrade);
  void Show();
  void Hide();

  engine::ObjectHandle objectStar;
  engine::ObjectHandle emptyContainer;
  engine::ObjectHandle fillContainer;
  STAR_SIZE starSize { STAR_SIZE::small };
  std::vector<engine::ObjectHandle> emptyStars;
  std::vector<engine::ObjectHandle> fillStars;
  int maxGrade { 0 };
};
