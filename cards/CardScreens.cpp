/*
 * Forwards one call to each component class's own registerType(), page first.
 */
#include "cards/CardScreens.h"

#include "cards/CardCollectionListItem.h"
#include "cards/Page_Collection.h"

void CardScreens::registerTypes() {
  Page_Collection::registerType();
  CardCollectionListItem::registerType();
}
