#pragma once
// The claim of a timed present, "present/doGetPresent", and its answer.
// Each claim keeps its own listeners, so two claims in flight each reach
// the slot that sent them. Static, main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Card;
class Response;

class PresentLogic {
public:
  using Callback = std::function<void()>;
  using CardCallback = std::function<void(std::shared_ptr<Card>)>;

  // `callback_name` runs after the answer is applied; `getCardCallback_name`
  // gets the card a claim granted (the first, when it granted several).
  static void doGetPresent(std::int32_t id, Callback callback_name,
                           CardCallback getCardCallback_name);
  static void doGetPresentLevelupPiece(std::int32_t id, int select, Callback callback_name,
                                       CardCallback getCardCallback_name);

  static void getPresentLoaded(Response& res, const Callback& callback_name,
                               const CardCallback& getCardCallback_name);

private:
  static void send(std::string param, Callback callback_name, CardCallback getCardCallback_name);
};
