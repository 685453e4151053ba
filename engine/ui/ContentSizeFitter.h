#pragma once
// Sizes its object's rectangle to the preferred size of what is on it: a
// layout group's (from its children) or else a text's (its preferred
// width, and its preferred height at the rectangle's width). Each axis is
// left alone unless its fit asks for the preferred size. The rectangle
// grows and shrinks about its pivot.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutPass.h"

namespace engine {

enum class FitMode : std::uint8_t { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component, public LayoutParticipant {
public:
  static void registerType();

  FitMode horizontalFit() const { return m_horizontal; }
  void setHorizontalFit(FitMode m) {
    m_horizontal = m;
    Object::layoutChanged(object());
  }
  FitMode verticalFit() const { return m_vertical; }
  void setVerticalFit(FitMode m) {
    m_vertical = m;
    Object::layoutChanged(object());
  }

  void onEnable() override;

protected:
  void computeSize() override;

private:
  FitMode m_horizontal { FitMode::Unconstrained };
  FitMode m_vertical { FitMode::Unconstrained };
};

}  // namespace engine
