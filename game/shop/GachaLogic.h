#pragma once
// The gacha's server actions and their answers: a draw, the retry of the
// last draw from the draw show, the claim of a gacha-mileage step and of
// the hero-mileage reward. A draw answer becomes the draw show's input and
// runs the open page's effect callback. Static, main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class Card;
class Response;

class GachaLogic {
public:
  // Set while a draw or retry is pending; a draw asked for meanwhile is ignored.
  static bool isGachaProcNow;
  // The catalogue id of the last draw sent; 0 before the first of the run.
  static std::int32_t lastId;
  static std::function<void()> getHeroMileageRewardCallback;

  // Draws the catalogue row id; nothing for an id the catalogue lacks.
  static void gacha(std::int32_t id);
  // Draws lastId again (a multi-draw of type 2 asks first).
  static void reGacha();
  static void reGachaSe();
  static void reGachaCancel();
  static void doGachaMileage(std::int32_t mileageID, std::int32_t grade);
  static void getHeroMileageReward(std::function<void()> callback);
  // The free-draw countdowns' end: the counts come with the next answer
  // that carries "player_gacha", so nothing is asked here.
  static void reqPlayerGacha();

  static void gachaLoaded2(Response& res);
  static void GachaNewLoaded(Response& res);
  static void gachaMileageLoaded(Response& res);
  static void loadedGetHeroMileageReward(Response& res);

  // The drawn cards in reveal order with their counts: each card's `gacha`
  // list places it (a plain count at the next free position, a
  // "position_count" at its position); a position given twice keeps its
  // first card, and positions go out ascending.
  struct Placed {
    std::shared_ptr<Card> card;
    std::int32_t count { 0 };
  };
  static std::vector<Placed> revealOrder(const std::vector<std::shared_ptr<Card>>& cards);

  static void reset();

private:
  static void send(std::int32_t id);
};
