/*
 * Shows or hides a flag image by whether the locale has a picture key, and requests the picture
 * only when it has one.
 */
#include "social/GuildMasterFlag.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void GuildMasterFlag::show(engine::Image* flag, GUILD_MASTER_LOCALE_TYPE locale) {
  if (!flag) return;
  const auto key = guildMasterLocaleFlag(locale);
  flag->object()->setActive(key.has_value());
  if (key) TextureLoader::request("COMMON", *key, ImageLoader::procImg, LoadTarget(flag), "jpg");
}
