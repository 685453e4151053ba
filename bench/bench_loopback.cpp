// Requests to the stand-in game server on loopback, one at a time on a kept
// connection as the runner sends them, against a bare loopback exchange of
// the same bytes: a plain socket with TCP_NODELAY writes the request as the
// transport sends it, and a bare server thread answers with the stand-in's
// answer bytes in one write. Two kinds: an action (a small form POST and a
// 1 KB XML answer) and a picture (a GET and a 40 KB answer). The client side
// is the runner's own: CurlTransport (libcurl's multi interface), moved on
// by its wait for activity as the main job's frames move it.
//
// A last row shows what a request cost before: the bare exchange with the
// answer's headers and body written in two sends under Nagle's rule, where
// the body waits for the client's delayed acknowledgement of the headers.
//
// Not a Google Benchmark binary: each row is the median (and the 90th
// percentile) of its requests' wall times, in microseconds, and the
// requesting thread's own CPU time per request.

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/CurlTransport.h"
#include "testing/StandInServer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
  double median { 0 };
  double p90 { 0 };
  // The requesting thread's own CPU time per request: what the client's
  // side costs, apart from the waits.
  double cpu { 0 };
};

// The requests' wall times, and the requesting thread's CPU time over them.
struct Times {
  std::vector<double> micros;
  double cpuMicros { 0 };
};

double threadCpuMicros() {
  timespec now {};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

Figures figures(Times times) {
  std::vector<double>& micros = times.micros;
  std::sort(micros.begin(), micros.end());
  return { micros[micros.size() / 2], micros[micros.size() * 9 / 10],
           times.cpuMicros / double(micros.size()) };
}

struct Kind {
  const char* name;
  const char* path;
  bool post;
  std::string answer;
};

// What one stand-in exchange puts on the wire, kept from a real one.
struct Wire {
  std::string request;
  std::string answer;
};

// A listening socket on 127.0.0.1 at a free port.
int listenOnLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(fd, 4);
  socklen_t size = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  port = ntohs(address.sin_port);
  return fd;
}

void setNoDelay(int fd, bool on) {
  const int value = on ? 1 : 0;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value);
}

int connectToLoopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  setNoDelay(fd, true);
  sockaddr_in target {};
  target.sin_family = AF_INET;
  target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  target.sin_port = htons(static_cast<std::uint16_t>(port));
  ::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target);
  return fd;
}

// Reads one HTTP message whole: its head, then as many body bytes as its
// Content-Length says.
bool readMessage(int fd, std::string& buffer) {
  buffer.clear();
  char chunk[65536];
  std::size_t whole = std::string::npos;
  while (whole == std::string::npos || buffer.size() < whole) {
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer.append(chunk, std::size_t(n));
    if (const auto head = buffer.find("\r\n\r\n");
        whole == std::string::npos && head != std::string::npos) {
      const auto at = buffer.find("Content-Length: ");
      whole = head + 4 + (at == std::string::npos ? 0 : std::stoul(buffer.substr(at + 16)));
    }
  }
  return true;
}

// A bare server thread: reads each request whole and writes the answer's
// bytes back, in one send (or its head and body apart, when asked).
class BareServer {
public:
  BareServer(bool nodelay, bool twoWrites)
      : m_nodelay(nodelay), m_twoWrites(twoWrites), m_listener(listenOnLoopback(m_port)) {}
  ~BareServer() {
    if (m_thread.joinable()) m_thread.join();
    ::close(m_listener);
  }

  int port() const { return m_port; }

  // Serves `count` exchanges on one connection.
  void serve(std::string answer, int count) {
    m_thread = std::thread([this, answer = std::move(answer), count] {
      const int fd = ::accept(m_listener, nullptr, nullptr);
      setNoDelay(fd, m_nodelay);
      const std::size_t head = answer.find("\r\n\r\n") + 4;
      std::string request;
      for (int i = 0; i < count && readMessage(fd, request); ++i) {
        if (m_twoWrites) {
          ::send(fd, answer.data(), head, MSG_NOSIGNAL);
          ::send(fd, answer.data() + head, answer.size() - head, MSG_NOSIGNAL);
        } else {
          ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
      }
      ::close(fd);
    });
  }

private:
  bool m_nodelay;
  bool m_twoWrites;
  int m_port { 0 };
  int m_listener { -1 };
  std::thread m_thread;
};

engine::HttpRequestSpec requestFor(const std::string& base, const Kind& kind) {
  engine::HttpRequestSpec request;
  request.url = base + kind.path;
  if (kind.post) {
    request.method = engine::HttpMethod::Post;
    request.body = "seq=12&uid=local-device-0001&token=0123456789abcdef&lang=KO&ver=1.0.0";
  }
  return request;
}

// One stand-in exchange as it goes over the wire: the bytes the transport
// wrote and the bytes the stand-in answered, read by a relay between them.
Wire recordWire(testkit::StandInServer& server, const Kind& kind) {
  int port = 0;
  const int listener = listenOnLoopback(port);
  Wire wire;
  std::thread relay([&] {
    const int client = ::accept(listener, nullptr, nullptr);
    const int upstream = connectToLoopback(server.port());
    if (readMessage(client, wire.request)) {
      ::send(upstream, wire.request.data(), wire.request.size(), MSG_NOSIGNAL);
      if (readMessage(upstream, wire.answer))
        ::send(client, wire.answer.data(), wire.answer.size(), MSG_NOSIGNAL);
    }
    ::close(upstream);
    ::close(client);
  });
  engine::CurlTransport curl;
  auto request = curl.send(requestFor("http://127.0.0.1:" + std::to_string(port), kind));
  curl.pollUntil([&] { return request->isDone(); });
  relay.join();
  ::close(listener);
  return wire;
}

// One request at a time through the runner's transport, each moved on as
// the main job's wait moves it.
Times curlTimes(const std::string& base, const Kind& kind, int count) {
  engine::CurlTransport curl;
  Times times;
  for (int i = 0; i < count + 20; ++i) {
    const double cpuStart = threadCpuMicros();
    const auto start = Clock::now();
    auto request = curl.send(requestFor(base, kind));
    while (!request->isDone()) {
      curl.poll();
      if (!request->isDone()) curl.waitForActivity(std::chrono::milliseconds(100));
    }
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (!request->ok()) std::fprintf(stderr, "%s: %s\n", kind.name, request->error().c_str());
    if (i >= 20) {
      times.micros.push_back(us);
      times.cpuMicros += threadCpuMicros() - cpuStart;
    }
  }
  return times;
}

// The same bytes over a plain socket, to `port` (a bare server's when 0).
Times bareTimes(const Wire& wire, int count, bool nodelay, bool twoWrites, int port = 0) {
  BareServer bare(nodelay, twoWrites);
  if (port == 0) {
    bare.serve(wire.answer, count + 20);
    port = bare.port();
  }
  int fd = connectToLoopback(port);
  std::string answer;
  Times times;
  bool reconnected = false;
  for (int i = 0; i < count + 20; ++i) {
    const double cpuStart = threadCpuMicros();
    const auto start = Clock::now();
    ::send(fd, wire.request.data(), wire.request.size(), MSG_NOSIGNAL);
    if (!readMessage(fd, answer)) {
      // The stand-in closes a kept connection after its thousandth request,
      // as the client's transport would meet it: open the next one.
      ::close(fd);
      if (reconnected) return times;
      fd = connectToLoopback(port);
      reconnected = true;
      --i;
      continue;
    }
    reconnected = false;
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (i >= 20) {
      times.micros.push_back(us);
      times.cpuMicros += threadCpuMicros() - cpuStart;
    }
  }
  ::close(fd);
  return times;
}

}  // namespace

int main() {
  std::vector<Kind> kinds {
    { "action", "/game/bench/Action", true,
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><root>" + std::string(1000, 'a') + "</root>" },
    { "picture", "/images/KO/bench.png", false, std::string(40 * 1024, 'p') },
  };
  testkit::StandInServer server;
  if (!server.start()) {
    std::fprintf(stderr, "the stand-in server did not start\n");
    return 1;
  }
  for (const Kind& kind : kinds)
    server.setAnswer(kind.path, testkit::StandInAnswer::xml(kind.answer));

  constexpr int kRequests = 2000;
  std::printf("%-8s %-44s %10s %10s %14s\n", "kind", "exchange", "median us", "p90 us",
              "client cpu us");
  auto row = [](const char* kind, const std::string& exchange, const Figures& f) {
    std::printf("%-8s %-44s %10.1f %10.1f %14.1f\n", kind, exchange.c_str(), f.median, f.p90,
                f.cpu);
  };
  for (const Kind& kind : kinds) {
    const Wire wire = recordWire(server, kind);
    const Figures stand = figures(curlTimes(server.baseUrl(), kind, kRequests));
    const Figures bare = figures(bareTimes(wire, kRequests, true, false));
    BareServer bareServer(true, false);
    bareServer.serve(wire.answer, kRequests + 20);
    const Figures curlToBare = figures(
        curlTimes("http://127.0.0.1:" + std::to_string(bareServer.port()), kind, kRequests));
    const Figures bareToStandIn = figures(bareTimes(wire, kRequests, true, false, server.port()));
    row(kind.name,
        "stand-in via the transport (" + std::to_string(wire.request.size()) + " B up, " +
            std::to_string(wire.answer.size()) + " B down)",
        stand);
    row(kind.name, "bare socket, same bytes, one write", bare);
    row(kind.name, "the transport to the bare server", curlToBare);
    row(kind.name, "bare socket to the stand-in", bareToStandIn);
    std::printf("%-8s %-44s %10.2f\n", kind.name, "ratio to the bare exchange",
                stand.median / bare.median);
  }
  // Few requests: each waits for a delayed acknowledgement.
  const Wire wire = recordWire(server, kinds[0]);
  row(kinds[0].name, "bare, head and body apart, Nagle on",
      figures(bareTimes(wire, 50, false, true)));
  server.stop();
  return 0;
}
