/*
 * Hands GameData one function, under the name "social", that runs init for each war, ranking and
 * guild record type. The init calls sit inside that function, so install itself calls none of them
 * directly.
 */
#include "social/SocialRecords.h"

#include "protocol/GameData.h"
#include "social/PlayerWar.h"
#include "social/PlayerWarStat.h"
#include "social/RankItem.h"
#include "social/RankPlayer.h"
#include "social/War.h"
#include "social/WarGrade.h"
#include "social/WarOppo.h"
#include "social/WarRecord.h"
#include "social/WarReward.h"
#include "social/guild/GuildRecords.h"

void SocialRecords::install() {
  GameData::addRegistration("social", [] {
    RankPlayer::init();
    RankItem::init();
    War::init();
    PlayerWar::init();
    PlayerWarStat::init();
    WarGrade::init();
    WarOppo::init();
    WarRecord::init();
    WarReward::init();
    Guild::init();
    PlayerGuild::init();
    GuildModel::init();
    GuildReq::init();
    Chat::init();
    Banq::init();
  });
}
