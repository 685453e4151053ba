#pragma once
// How the item cells, popups and reward setters ask for a picture: the
// pending count raised right before each request, and the art keys of the
// master rows an item points at. A key is none when its row does not exist
// (or its owner has not landed), so no picture is asked for a missing row.

#include <optional>
#include <string>

#include "engine/ui/RawImage.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

class ItemPicture {
public:
  // Raises TextureLoader::reqCount and requests folder/name; the handler
  // lowers it again (the loader does when no handler will run).
  static void request(const std::string& folder, const std::string& name,
                      const TextureLoader::TextureCallback& handler, LoadTarget target,
                      const std::string& extension);
  // The same into a raw image with the plain picture handler; nothing for
  // none.
  static void show(engine::RawImage* target, const std::string& folder, const std::string& name,
                   const std::string& extension);

  // The card row's art (`CardModel::getImage`): the army row's picture for
  // an army card, the card row's own otherwise.
  static std::optional<std::string> cardArt(int cardId);
  // The card row's base grade; none without a row.
  static std::optional<int> cardGrade(int cardId);
  static std::optional<std::string> giftArt(int giftId);
  static std::optional<int> giftGrade(int giftId);
  static std::optional<std::string> materialArt(int materialId);
  static std::optional<std::string> equipArt(int equipId);

  // The picture names of lottery points (ids 0, 2, 3) and scrolls (1 to 3);
  // null for any other id.
  static const char* gachaPointKey(int id);
  static const char* scrollKey(int id);
};
