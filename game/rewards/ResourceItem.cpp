/*
 * Moves the texts into the item and stores both counts as given, without checking count against
 * max_count.
 */
#include "rewards/ResourceItem.h"

#include <utility>

ResourceItem::ResourceItem(std::string type_, std::string name_, int count_, int max_count_,
                           std::string desc_, std::string getPlace_)
    : type(std::move(type_)),
      count(count_),
      max_count(max_count_),
      name(std::move(name_)),
      desc(std::move(desc_)),
      getPlace(std::move(getPlace_)) {}
