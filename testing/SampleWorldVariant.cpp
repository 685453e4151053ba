// The crawl's variant of the sample world: the sample player as a plain
// member of the open guild, so that its guild page's manage button opens
// the rights popup, and holding instant tickets, so that a cleared stage's
// instant clear runs; its event list runs a black friday sale, an event
// stage and an event card sale besides the main world's events, and the
// card sale's first group of packs joins the catalogue (the login lists
// the second group already) with the hero links of its view. Past the
// tutorial it goes on with the hero quest line (SampleWorldHero.cpp).

#include <optional>
#include <string>

#include "testing/SampleWorld.h"

namespace testkit {

namespace {

// A running check event of the world's clock, on the aos devices.
std::string variantEvent(int id, const std::string& name, const std::string& key) {
  return "<event><id>" + std::to_string(id) + "</id><name>" + name +
         "</name><title></title><detail></detail><type>check</type><repeat>0</repeat><value1>" +
         key +
         "</value1><value2>aos</value2><banner1></banner1><banner2></banner2><start_at>"
         "1699913600</start_at><end_at>1701209600</end_at></event>";
}

// One pack of the event card sale's first group: a store-sold offer of
// tier n, sold once.
std::string saleOffer(int n) {
  const std::string k = std::to_string(n);
  return "<iap><seq>" + std::to_string(66 + n) + "</seq><code>kr.event1pack" + k +
         "</code><type>11</type><key>event1pack" + k + "</key><order>" + std::to_string(29 + n) +
         "</order><title>Hero pack " + k +
         "</title><sub_title>Card event</sub_title><image>event1pack" + k +
         ".png</image><desc>Hero pack " + k +
         " detail</desc><ccode>KRW</ccode><money>0</money><tier>" + k +
         "</tier><cash>0</cash><premium_day_count>0</premium_day_count><cond_type>2</cond_type>"
         "<cond_buy>1</cond_buy><cond_level>0</cond_level><provider>googleplay</provider></iap>";
}

}  // namespace

void SampleWorld::takeVariantState() {
  SampleGuild::Kept member;
  member.fields = { { "id", SampleGuild::kOpenGuild }, { "grade", 1 } };
  if (m_guild.guildOf() == 0) keepGuild(member);
  takeHeroLine();
  std::lock_guard lock(m_mutex);
  const std::string close = "</player>";
  if (const auto at = m_userData.find(close); at != std::string::npos)
    m_userData.insert(at, "<instant_ticket>" + std::to_string(kVariantInstantTickets) +
                              "</instant_ticket>");
  m_saleOffers = saleOffer(1) + saleOffer(2) + saleOffer(3);
  m_saleValues =
      "<v><key>ValueEventHero1Url</key><value>https://sample.invalid/event/hero1</value></v>"
      "<v><key>ValueEventHero2Url</key><value>https://sample.invalid/event/hero2</value></v>";
  m_server.setRule("event/EventList", [](const StandInRequest&) -> std::optional<StandInAnswer> {
    std::string text = fixtureText("game/event/EventList.xml");
    const std::string end = "</event_list>";
    const auto at = text.find(end);
    if (at == std::string::npos) return std::nullopt;
    text.insert(at, variantEvent(301, "Black friday", "black") +
                        variantEvent(302, "Event stage", "eventStage") +
                        variantEvent(303, "Event cards", "eventCard"));
    return StandInAnswer::xml(text);
  });
}

}  // namespace testkit
