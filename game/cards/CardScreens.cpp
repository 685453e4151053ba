/*
 * Forwards one call to each screen class's own registerType, where that class binds its name and
 * scene members. A component added to these screens needs its own line in this list too.
 */
#include "cards/CardScreens.h"

#include "cards/CardCollectionListItem.h"
#include "cards/CombinationCardSlot.h"
#include "cards/CombinationInfoPopup.h"
#include "cards/CombinationListItem.h"
#include "cards/CombinationPopup.h"
#include "cards/EpisodePopup.h"
#include "cards/EpisodeSlot.h"
#include "cards/Page_Collection.h"

void CardScreens::registerTypes() {
  Page_Collection::registerType();
  CardCollectionListItem::registerType();
  CombinationPopup::registerType();
  CombinationListItem::registerType();
  CombinationCardSlot::registerType();
  CombinationInfoPopup::registerType();
  EpisodePopup::registerType();
  EpisodeSlot::registerType();
}
