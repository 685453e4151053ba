#pragma once
// The battle's card record: every card the player can play, every card of
// an enemy spawn group and every card a unit or skill is made from.

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class Card;
class GenGroup;

class DefenceCard {
public:
  // From one entry of a spawn-script card list ("A101,5", "B7,2", "S3,1")
  // and its group. In an infinite battle the number after the letter is an
  // index into the battle's infinite monster table, and the card id is that
  // monster's card. An entry that does not read gives a card with id 0,
  // which nobody generates.
  DefenceCard(std::string_view entry, GenGroup* group);
  // From a player's (or the opponent's) card.
  explicit DefenceCard(const Card& card);
  // From id, level and reinforcement: tutorial cards, produced and summoned
  // units.
  DefenceCard(int id, int level, int reinforce);
  DefenceCard() = default;

  // The spawn group of a script card; null otherwise. The group list owns
  // its groups for the whole battle.
  GenGroup* group { nullptr };
  bool isBoss { false };
  bool isArmy { false };
  int targetId { 0 };
  int level { 0 };
  int reinforce { 0 };
  int awake { 0 };
  // Skeleton key or picture of the card's look; empty: the army row's own.
  std::string image;
  int grade { 0 };
  // Wave of the unit made from the card: a script card carries its group's.
  int waveId { 0 };
  int relation_level { 0 };
  // The card's object in the hand; none for cards that are not in the hand.
  engine::ObjectHandle go;
  int generate_index { 0 };

  // Takes the controller's next generate index.
  void setGenerateIndex();
};
