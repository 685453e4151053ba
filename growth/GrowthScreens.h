#pragma once
// The screens of the lord, research and buff parts: registers the lord
// page, its slot and popups, the research page, its cell and the adjutant
// screen, the home page's buff bar and the buff list popup, and fills the
// home page's buff bar slots.

class GrowthScreens {
public:
  static void install();
};
