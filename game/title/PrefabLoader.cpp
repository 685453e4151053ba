#include "title/PrefabLoader.h"

#include "engine/core/Object.h"
#include "engine/io/Resources.h"

const std::vector<std::pair<std::string, std::string>> PrefabLoader::_prefab_data {
  { "card_main", "UI/ListItem/CharCard" },       { "card_main_se", "UI/ListItem/CharCardSe" },
  { "mix_slot", "UI/ListItem/MixSlot" },         { "pay_base", "UI/Pay/PaymentSlot" },
  { "pay_big", "UI/Pay/PaymentBigSlot" },        { "tower_slot", "UI/Tower/TowerSlot" },
  { "army_slot", "UI/Slot/ArmySlot" },           { "deploy_slot", "UI/Slot/DeploySlot" },
  { "gacha_slot", "UI/ListItem/GachaSlot" },     { "mix_select", "UI/Slot/SelectSlot" },
  { "synthesis_slot", "UI/Slot/SynthesisSlot" }, { "card_log", "UI/Slot/CardLogSlot" },
  { "rank_slot", "UI/Slot/RankSlot" },           { "present_slot", "UI/Present/PresentPrefab" },
  { "equipSlotNew", "UI/Slot/equipSlotNew" },
};

std::unordered_map<std::string, PrefabLoader::TemplatePtr> PrefabLoader::_prefab_obj;

void PrefabLoader::init() {
  for (const auto& [key, path] : _prefab_data) save(path, key);
}

void PrefabLoader::save(const std::string& path, const std::string& key) {
  _prefab_obj[key] = std::dynamic_pointer_cast<const engine::Template>(
      engine::Resources::load(path, engine::AssetKind::Template));
}

PrefabLoader::TemplatePtr PrefabLoader::load(const std::string& key) {
  auto it = _prefab_obj.find(key);
  return it == _prefab_obj.end() ? nullptr : it->second;
}

engine::Object* PrefabLoader::initPrefab(const std::string& key) {
  TemplatePtr t = load(key);
  return t ? t->instantiate(nullptr) : nullptr;
}

engine::Object* PrefabLoader::getPrefabUi(const std::string& key, engine::Object* parent,
                                          int siblingIndex) {
  engine::Object* copy = initPrefab(key);
  if (!copy) return nullptr;
  copy->makeRect();
  if (parent) copy->setParent(parent);
  if (siblingIndex != -1) copy->setSiblingIndex(siblingIndex);
  copy->setLocalPosition({ 0, 0, 0 });
  copy->setAnchoredPosition({ 0, 0 });
  copy->setLocalScale({ 1, 1, 1 });
  return copy;
}
