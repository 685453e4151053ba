#pragma once
// The infinite scene's lobby page. When the scene starts it reopens the
// floor popup of the dungeon and floor shown last. It shows the key counter
// and redraws it with every player change while it is shown.
//
// Children: "top/infiniteKeyPanel" (InfiniteKeyPanel).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "modes/infinite/InfiniteKeyPanel.h"

class InfiPage : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void onDisable() override;

  // Opens "enterinfinite" with (startType, startSeq) when both are set.
  void StartDeploy();
  void updateKeys();

  engine::Handle<InfiniteKeyPanel> infiniteKeyPanel;

private:
  bool m_subscribed { false };
};
