#include "engine/platform/PlatformTask.h"

namespace engine {
namespace {

void flattenInto(const std::vector<TaskError>& errors, std::vector<TaskError>& out) {
  for (const auto& e : errors) {
    if (e.inner.empty()) {
      out.push_back({ e.message, e.errorCode, {} });
    } else {
      flattenInto(e.inner, out);
    }
  }
}

}  // namespace

const char* toString(TaskState state) {
  switch (state) {
    case TaskState::Running:
      return "Running";
    case TaskState::Completed:
      return "Completed";
    case TaskState::Cancelled:
      return "Cancelled";
    case TaskState::Faulted:
      return "Faulted";
  }
  return "?";
}

std::vector<TaskError> flatten(const std::vector<TaskError>& errors) {
  std::vector<TaskError> out;
  flattenInto(errors, out);
  return out;
}

}  // namespace engine
