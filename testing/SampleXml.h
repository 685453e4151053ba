#pragma once
// The answer texts the sample world's actions share: an answer document
// around its elements, the refusal (a server error of code 3), and one
// element of a number.

#include <string>

namespace testkit {

inline std::string answerXml(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" + body + "</result>";
}

inline std::string refusalXml() {
  return answerXml("<message type=\"3\">ID_COMMON_CONST_MSG_REQUEST_ERROR</message>");
}

inline std::string tagXml(const char* name, long long value) {
  return std::string("<") + name + ">" + std::to_string(value) + "</" + name + ">";
}

}  // namespace testkit
