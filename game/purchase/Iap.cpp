/*
 * Binds the members of an offer to the field names of the "iap" bean, fetches its banner and
 * builds its display title. init has to run before offers are read from server data, since the
 * binding is made there. The banner arrives later through a callback, so a record is usable before
 * its picture is there.
 */
#include "purchase/Iap.h"

#include "shell/L.h"
#include "title/ImageLoader.h"

void Iap::init() {
  // imgSlot, isNew and isGet are not bound: the client fills them itself after the record has
  // arrived.
  Bean::setBeanFieldData<Iap>("iap", { Bean::field("seq", &Iap::seq),
                                       Bean::field("code", &Iap::code),
                                       Bean::field("type", &Iap::type),
                                       Bean::field("key", &Iap::key),
                                       Bean::field("order", &Iap::order),
                                       Bean::field("title", &Iap::title),
                                       Bean::field("sub_title", &Iap::sub_title),
                                       Bean::field("image", &Iap::image),
                                       Bean::field("desc", &Iap::desc),
                                       Bean::field("warning", &Iap::warning),
                                       Bean::field("ccode", &Iap::ccode),
                                       Bean::field("money", &Iap::money),
                                       Bean::field("tier", &Iap::tier),
                                       Bean::field("cash", &Iap::cash),
                                       Bean::field("reward", &Iap::reward),
                                       Bean::field("premium_day_count", &Iap::premium_day_count),
                                       Bean::field("cond_type", &Iap::cond_type),
                                       Bean::field("cond_level", &Iap::cond_level),
                                       Bean::field("cond_buy", &Iap::cond_buy),
                                       Bean::field("provider", &Iap::provider) });
}

void Iap::procImageLoad(const std::shared_ptr<Iap>& iap) {
  if (!iap) return;
  if (iap->image.empty()) {
    iap->imgSlot = nullptr;
    return;
  }
  std::weak_ptr<Iap> self = iap;
  ImageLoader::LoadTextureWebSet("/payment/" + iap->image, [self](ImageLoader::TexturePtr picture) {
    // The lock keeps the record alive during procImage; if nobody holds the offer any more, the
    // picture is dropped.
    if (auto held = self.lock()) held->procImage(std::move(picture));
  });
}

std::string Iap::getTitle(const std::optional<std::string>& value) const {
  if (!value) return L::get(title).value_or(title);
  // The value goes into the localised text; without one, title "Gold" and value "3" give "Gold 3".
  if (auto text = L::get(title, { *value })) return *text;
  return title + " " + *value;
}
