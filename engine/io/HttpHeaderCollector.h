#pragma once
// Gathers the answer header lines of one HTTP transfer into the form the game
// reads: upper-case names, several values of one name joined with ",", and
// the status line under "STATUS".
//
// Every answer of a transfer (an interim "100 Continue", each followed
// redirect) opens with its own status line; each status line starts afresh, so
// only the last answer's headers remain.

#include <map>
#include <string>
#include <string_view>

namespace engine {

class HttpHeaderCollector {
public:
  // One raw header line as the wire gave it, with or without its CR LF. A
  // status line starts a new answer; an empty line ends the answer's block.
  void addLine(std::string_view line);
  // One header field of the current answer; merged with an earlier one of the
  // same name (names compared without regard to case).
  void addField(std::string_view name, std::string_view value);

  // True once the header block of a final (not 1xx) answer has ended.
  bool complete() const { return m_blockEnded && !isInterim(); }
  // The status code of the current answer; 0 before any status line.
  int statusCode() const { return m_statusCode; }
  const std::map<std::string, std::string>& headers() const { return m_headers; }
  std::map<std::string, std::string> takeHeaders();
  void clear();

private:
  bool isInterim() const { return m_statusCode >= 100 && m_statusCode < 200; }

  std::map<std::string, std::string> m_headers;
  std::string m_lastName;
  int m_statusCode { 0 };
  bool m_inBlock { false };
  bool m_blockEnded { false };
};

// The code of a status line ("HTTP/1.1 503 Service Unavailable" gives 503);
// 0 when its second word is not a three-digit number.
int statusCodeOfLine(std::string_view statusLine);

}  // namespace engine
