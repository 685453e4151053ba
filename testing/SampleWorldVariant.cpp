// The crawl's variant of the sample world: the sample player as a plain
// member of the open guild, so that its guild page's manage button opens
// the rights popup, and holding instant tickets, so that a cleared stage's
// instant clear runs; its event list runs a black friday sale and an
// event stage besides the main world's events. Past the tutorial it goes
// on with the hero quest line (SampleWorldHero.cpp).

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
  m_server.setRule("event/EventList", [](const StandInRequest&) -> std::optional<StandInAnswer> {
    std::string text = fixtureText("game/event/EventList.xml");
    const std::string end = "</event_list>";
    const auto at = text.find(end);
    if (at == std::string::npos) return std::nullopt;
    text.insert(at, variantEvent(301, "Black friday", "black") +
                        variantEvent(302, "Event stage", "eventStage"));
    return StandInAnswer::xml(text);
  });
}

}  // namespace testkit
