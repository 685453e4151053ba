#pragma once
// The post page "post": normal mail (tab 1) and reward mail (tab 2) as a
// full page, with the silver read-out, an unread badge on each tab, the mail
// count of the tab and one action button (write a mail on tab 1, claim all
// on tab 2). Rows are PostListItem, listed in the store's order.
//
// Fields: "btnSelectTab" (the two tab highlights), "remainCount" (the two
// badges, each with a "text" child), "objSilverPanel" (carrying a
// SilverPanel), "textCurCount", "textGetAll" (Text). Scroll content
// "스크롤/마스크/내용". Actions "onClickTab" (1 or 2), "onCLickBtnG",
// "onBack".

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "lobby/PostListItem.h"

class Page_Post : public engine::Component {
public:
  static constexpr const char* kRowTemplate = "UI/ListItem/PostListItem";
  static constexpr float kRowHeight = 108;
  static constexpr float kContentExtra = 500;

  static void registerType();

  void onEnable() override;
  void onDisable() override;

  void Build();
  void onClickTab(int tab);
  void onCLickBtnG();
  void onBack();
  void onClear() { initTab(); }
  void initTab();
  void procTab();
  void BuildList();

  int curTab { 1 };
  std::vector<engine::ObjectHandle> btnSelectTab;
  std::vector<engine::ObjectHandle> remainCount;
  engine::ObjectHandle objSilverPanel;
  engine::ObjectHandle scrollContent;
  engine::Vec3 posPuzzle {};
  std::shared_ptr<const engine::Template> listitem;
  engine::Handle<engine::Text> textCurCount;
  engine::Handle<engine::Text> textGetAll;
  std::map<int, engine::Handle<PostListItem>> curPostListItem;
  int postCount { 0 };

private:
  bool m_first { true };
  bool m_subscribed { false };
};
