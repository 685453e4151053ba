#pragma once
// The answer texts the sample world's actions share: an answer document
// around its elements, the refusal (a server error of code 3 whose text is a
// key of the sample text table), and one element of a number.

#include <string>

namespace testkit {

// The refusals' texts, by what was wrong with the request.
namespace refused {
// An id the master data or the world does not know, or a request of a form
// the action does not take.
inline constexpr const char* kRequest = "ID_COMMON_CONST_MSG_REQUEST_ERROR";
inline constexpr const char* kSilver = "ID_COMMON_CONST_MSG_LACK_SILVER";
inline constexpr const char* kCash = "ID_COMMON_CONST_MSG_LACK_CASH";
// A material (a card's copies, a whole card) the player does not hold.
inline constexpr const char* kMaterial = "ID_COMMON_CONST_MSG_LACK_MATERIAL";
// A reward claimed before, or one not yet earned.
inline constexpr const char* kClaimed = "ID_COMMON_CONST_MSG_ALREADY_REWARDED";
}  // namespace refused

inline std::string answerXml(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" + body + "</result>";
}

inline std::string refusalXml(const char* key = refused::kRequest) {
  return answerXml("<message type=\"3\">" + std::string(key) + "</message>");
}

inline std::string tagXml(const char* name, long long value) {
  return std::string("<") + name + ">" + std::to_string(value) + "</" + name + ">";
}

}  // namespace testkit
