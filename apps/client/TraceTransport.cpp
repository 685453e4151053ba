/*
 * Decorates another transport: send and poll pass through to it, while requests still under way
 * are held in a list until a poll finds them done. Each request is reported once, either straight
 * from send or from the poll that finds it finished.
 */
#include "TraceTransport.h"

#include <algorithm>
#include <string>

#include "protocol/Comm.h"

const char* TraceTransport::methodName(engine::HttpMethod method) {
  switch (method) {
    case engine::HttpMethod::Post:
      return "POST";
    case engine::HttpMethod::Head:
      return "HEAD";
    case engine::HttpMethod::Get:
      break;
  }
  return "GET";
}

TraceTransport::TraceTransport(engine::HttpTransport& inner, std::ostream& trace)
    : m_inner(inner), m_trace(trace) {}

std::shared_ptr<engine::HttpRequest> TraceTransport::send(engine::HttpRequestSpec requestSpec) {
  ++m_sent;
  // The spec is moved away here, so report reads method and address back from the request itself.
  std::shared_ptr<engine::HttpRequest> request = m_inner.send(std::move(requestSpec));
  if (request->isDone())
    report(*request);
  else
    m_open.push_back(request);
  return request;
}

void TraceTransport::poll() {
  m_inner.poll();
  // Unfinished requests move to the front and both groups keep their sending order: from A, B, C
  // with B done comes A, C, B, then B is reported and dropped.
  auto done = std::stable_partition(m_open.begin(), m_open.end(),
                                    [](const auto& r) { return !r->isDone(); });
  for (auto it = done; it != m_open.end(); ++it) report(**it);
  m_open.erase(done, m_open.end());
}

void TraceTransport::report(const engine::HttpRequest& request) {
  ++m_finished;
  const engine::HttpRequestSpec& requestSpec = request.requestSpec();
  std::string outcome;
  // Gives "200, 512 bytes" for a success, "HTTP 404" when an answer came but was not ok, and the
  // error text when no headers arrived.
  if (request.ok())
    outcome = std::to_string(request.statusCode()) + ", " + std::to_string(request.text().size()) +
              " bytes";
  else if (request.hasHeaders())
    outcome = "HTTP " + std::to_string(request.statusCode());
  else
    outcome = "failed: " + request.error();
  m_trace << "[http] " << methodName(requestSpec.method) << ' ' << Comm::maskUri(requestSpec.url)
          << " -> " << outcome << '\n';
  m_trace.flush();
  if (onFinished) onFinished(request);
}
