#pragma once
// The post box's server actions and their answers: the lists, read,
// delete, send, the single claim (plain, or with the choice made in a pick
// popup) and claim-all. It also keeps the reward text of the mail being
// claimed singly, which the equipment reward builder reads while the claim's
// grants are applied. Static, main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "lobby/Mail.h"

class Response;

class MailLogic {
public:
  static void reqMailPopup();
  static void reqMailListNormal();
  static void reqMailListReward();
  static void doDelOne(const Mail& mail);
  static void doWriteMail(const std::string& receiver, const std::string& title,
                          const std::string& detail, std::function<void()> callback);
  static void doReadOne(const Mail& mail);
  static void doGetRewardOne(const Mail& mail);
  static void doGetRewardOneLevelupPiece(std::int32_t mailID, int selectType);
  // `param`: the chosen card ids, or reward short forms, joined by ",".
  static void doGetRewardOneCardChoiceTicket(std::int32_t mailID, const std::string& param);
  static void doGetRewardAll();

  static void setTempMailReward(std::string reward) { temp_mail_reward = std::move(reward); }
  static const std::string& getTempMailReward() { return temp_mail_reward; }

  static void rewardOneLoaded(Response& res);
  static void rewardAllLoaded(Response& res);

  // --- State ---
  // The last delete sent while its answer is awaited (0 when none); each
  // answer removes the mail its own request named.
  static std::int32_t deleteReqMail;
  static std::int32_t deleteReqMailType;
  static std::function<void()> writeSuccessCalback;
  // The claimed mail's reward text while its grants are applied; empty
  // otherwise.
  static std::string temp_mail_reward;

  static void reset();

private:
  static bool accepted(Response& res);
  static void send(const char* action, std::string param, std::function<void(Response&)> handler);
  static void takeClaimedCard(Response& res);
};
