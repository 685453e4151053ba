#pragma once
// Wraps the runner's HTTP transport and prints one trace line per finished
// request: method, address (sign-in tokens masked) and outcome.

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/io/Http.h"

class TraceTransport : public engine::HttpTransport {
public:
  TraceTransport(engine::HttpTransport& inner, std::ostream& trace);

  std::shared_ptr<engine::HttpRequest> send(engine::HttpRequestSpec requestSpec) override;
  void poll() override;
  std::size_t pending() const override { return m_inner.pending(); }

  // "GET", "POST" or "HEAD", as the trace writes it.
  static const char* methodName(engine::HttpMethod method);

  int finished() const { return m_finished; }
  int sent() const { return m_sent; }

  // Called for each finished request after its trace line.
  std::function<void(const engine::HttpRequest&)> onFinished;

private:
  void report(const engine::HttpRequest& request);

  engine::HttpTransport& m_inner;
  std::ostream& m_trace;
  std::vector<std::shared_ptr<engine::HttpRequest>> m_open;
  int m_finished { 0 };
  int m_sent { 0 };
};
