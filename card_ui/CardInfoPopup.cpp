/*
 * Defines the one close notice that all its listeners share.
 */
#include "card_ui/CardInfoPopup.h"

engine::CallbackList<> CardInfoPopup::onCloseCallBack;
