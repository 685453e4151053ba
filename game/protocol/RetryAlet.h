#pragma once
// The retry popup of the loading scene: shown when a foreground request
// lost its connection; "retry" sends the same request again, the other
// button leaves for the title. One instance registers itself with the page
// and popup manager when created (the first one registered wins).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}
class Response;

class RetryAlet : public engine::Component {
public:
  // "RetryAlet", its fields and the button actions "onRetry", "onTitle".
  static void registerType();

  void awake() override;
  void onEnable() override;
  void update() override;

  void setResponse(std::shared_ptr<Response> response) { res = std::move(response); }
  // Starts the pop-in: 0.5 growing to 1.2 over 0.2 s, then settling to 1.0
  // over a further 1/7 s.
  void onBuild();
  void onRetry();
  void onTitle();

  // --- Set in the scene ---
  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textDetail;
  engine::Handle<engine::Text> textBtnLeft;
  engine::Handle<engine::Text> textBtnRight;

  std::shared_ptr<Response> res;

  // Pop-in tuning.
  float startScale { 0.5f };
  float growRate { 3.5f };
  float maxScale { 1.2f };
  float growTime { 0.2f };
  float shrinkRate { 1.4f };
  float restScale { 1.0f };
  float shrinkTime { 1.0f / 7.0f };

private:
  enum class Phase { Idle, Grow, Shrink };
  void setScale(float s);
  void hide();
  Phase m_phase { Phase::Idle };
  float m_elapsed { 0 };
  float m_scale { 1.0f };
};
