#pragma once
// One of the player's secondary resources as the resource popup lists it
// (a plain value, not a server record). PlayerData::getResourceList builds
// the list through the six-value constructor.

#include <string>

class ResourceItem {
public:
  ResourceItem() = default;
  ResourceItem(std::string type, std::string name, int count, int max_count, std::string desc,
               std::string getPlace);

  std::string type;
  int count { 0 };
  int max_count { 0 };
  std::string name;
  std::string desc;
  std::string getPlace;
};
