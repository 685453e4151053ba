/*
 * Registers the relation scene's components and connects the back key to whichever page is
 * current.
 */
#include "growth/relation/RelationScreens.h"

#include "growth/relation/ImgRelationCard.h"
#include "growth/relation/Page_Relation_New.h"
#include "growth/relation/PopupRelationSort.h"
#include "growth/relation/RelationLevelupPopup.h"
#include "growth/relation/RelationPopupGift.h"
#include "growth/relation/RelationRoomBottom.h"
#include "growth/relation/RelationRoomSpine.h"
#include "growth/relation/RelationRoomTop.h"
#include "shell/GameView.h"

void RelationScreens::install() {
  Page_Relation_New::registerType();
  ImgRelationCard::registerType();
  PopupRelationSort::registerType();
  GiftMat::registerType();
  RelationRoomTop::registerType();
  RelationRoomBottom::registerType();
  RelationRoomSpine::registerType();
  RelationPopupGift::registerType();
  RelationLevelupPopup::registerType();
  // The page is looked up at each key press, not when installed, so the hook follows a newly
  // opened page and does nothing while there is none.
  GameView::backKeyHooks.relationClickBack = [] {
    if (Page_Relation_New* page = Page_Relation_New::instance) page->onClickBack();
  };
}

// Only the page pointer is cleared; the registrations and the back-key hook stay in place.
void RelationScreens::reset() {
  Page_Relation_New::instance = nullptr;
}
