#pragma once
// One step of a story as the parser prepares it: the actions to run in
// order, then either a line of text (with its speaker's name) or a wait of
// some kind. The story scene plays the steps one after another.

#include <optional>
#include <string>
#include <vector>

class DScript {
public:
  enum class DWaitType { none, fin, fout, wipe_in, wipe_out };

  class DAction {
  public:
    enum class DActionType {
      show,
      hide,
      dark,
      light,
      bg,
      clear_text,
      bgm_on,
      bgm_off,
      effect,
      dark_all,
      light_all,
      side_in,
      mid_in,
      bg_off,
      flame_on,
      flame_off,
      state,
      flash,
      font_size,
      font_init,
      skip_on,
      skip_off,
      text_on,
      text_off,
      img,
      img_off,
      gray_cover_on,
      gray_cover_off,
      white_out,
      hide_on,
      hide_off,
      auto_on,
      auto_off,
    };

    DAction(DActionType type, std::string c, int port, std::optional<std::vector<std::string>> data)
        : type(type), c(std::move(c)), port(port), data(std::move(data)) {}

    DActionType type;
    // An id, a picture, music or sound name, or a number as text.
    std::string c;
    // The slot (1 to 3) of a show; 0 otherwise.
    int port { 0 };
    // The ids of dark_all, light_all and side_in; the animation of state.
    std::optional<std::vector<std::string>> data;
  };

  void addAction(DAction::DActionType type, std::string c = {}, int port = 0,
                 std::optional<std::vector<std::string>> data = std::nullopt);
  // "$n" becomes a line break and "$0" the player's name, its markup
  // escaped.
  void setText(std::string name, const std::string& line, const std::string& playerName);

  // None when the step shows no text.
  std::optional<std::string> text;
  std::string textName;
  // Seconds, or the speed factor of a wipe-in.
  float wait { 0 };
  std::optional<std::vector<DAction>> actionList;
  DWaitType waitType { DWaitType::none };
};
