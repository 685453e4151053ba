/*
 * Reads one scene-bound listener into a PersistentCall by two roads: from JSON, with a message at
 * each of its own checks, and from the compiled form, which only answers Skipped and leaves the
 * verdict to the JSON road. Both must give the same call for the same listener, since an event
 * read by the quick road never reaches the other. Both write to out as they go, so a refused
 * listener leaves it half filled; the callers in UiFields.h use a fresh call per listener.
 */
#include "engine/ui/UiFields.h"

namespace engine::detail {

bool readPersistentCall(const nlohmann::json& j, PersistentCall& out, FieldContext& ctx) {
  if (!j.is_object()) {
    ctx.error = "expected an object";
    return false;
  }
  const auto method = j.find("method");
  if (method == j.end() || !method->is_string() || method->get_ref<const std::string&>().empty()) {
    ctx.error = "no method";
    return false;
  }
  out.method = method->get<std::string>();
  if (const auto c = j.find("component"); c != j.end()) {
    if (!c->is_string()) {
      ctx.error = "component is not a text";
      return false;
    }
    out.component = c->get<std::string>();
  }

  const auto target = j.find("target");
  // A null target counts as missing, while a null component is refused above as not a text.
  if (target == j.end() || target->is_null()) {
    out.target = ctx.self;
  } else if (!FieldCodec<ObjectHandle>::read(*target, out.target, ctx)) {
    return false;
  }

  // Separate tests, not an else chain, so that {"int": 2, "bool": true} counts to 2 and is
  // refused. With no key the argument stays monostate, which suits a method without parameters.
  int arguments = 0;
  if (const auto v = j.find("int"); v != j.end()) {
    int i = 0;
    if (!FieldCodec<int>::read(*v, i, ctx)) return false;
    out.argument = i, ++arguments;
  }
  if (const auto v = j.find("float"); v != j.end()) {
    float f = 0;
    if (!FieldCodec<float>::read(*v, f, ctx)) return false;
    out.argument = f, ++arguments;
  }
  if (const auto v = j.find("bool"); v != j.end()) {
    bool b = false;
    if (!FieldCodec<bool>::read(*v, b, ctx)) return false;
    out.argument = b, ++arguments;
  }
  if (const auto v = j.find("text"); v != j.end()) {
    std::string s;
    if (!FieldCodec<std::string>::read(*v, s, ctx)) return false;
    out.argument = std::move(s), ++arguments;
  }
  if (arguments > 1) {
    ctx.error = "more than one argument";
    return false;
  }
  return true;
}

QuickRead quickPersistentCall(const SceneData::Value& v, PersistentCall& out, FieldContext& ctx) {
  if (!v.isObject()) return QuickRead::Skipped;
  const auto method = v.find("method");
  if (!method || !method->isString() || method->string().empty()) return QuickRead::Skipped;
  out.method = std::string(method->string());
  if (const auto c = v.find("component")) {
    if (!c->isString()) return QuickRead::Skipped;
    out.component = std::string(c->string());
  }
  const auto target = v.find("target");
  if (!target || target->kind() == SceneData::Kind::Null)
    out.target = ctx.self;
  else if (FieldQuick<ObjectHandle>::read(*target, out.target, ctx) != QuickRead::Read)
    return QuickRead::Skipped;

  int arguments = 0;
  // The default passed as value picks the type to read, hence 0.0f and std::string(). A missing
  // key returns true, so the chain below goes on.
  const auto argument = [&](const char* key, auto value) {
    const auto a = v.find(key);
    if (!a) return true;
    if (FieldQuick<decltype(value)>::read(*a, value, ctx) != QuickRead::Read) return false;
    out.argument = std::move(value);
    ++arguments;
    return true;
  };
  if (!argument("int", 0) || !argument("float", 0.0f) || !argument("bool", false) ||
      !argument("text", std::string()))
    return QuickRead::Skipped;
  return arguments > 1 ? QuickRead::Skipped : QuickRead::Read;
}

}  // namespace engine::detail
