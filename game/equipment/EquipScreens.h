#pragma once
// The equipment screens' components: the icon, the list cells, the small
// equipment popups, wearing and comparing, and the older change and
// enhance screens, and the forge: its page, tabs, smith and production.

class EquipScreens {
public:
  static void registerTypes();
};
