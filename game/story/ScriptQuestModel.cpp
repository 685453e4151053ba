/*
 * Splits a quest speech into messages and queues them with the player's name filled in. procMsg()
 * must run first: until it has produced messages, getMsgQueue() returns an empty queue.
 */
#include "story/ScriptQuestModel.h"

#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/L.h"

void ScriptQuestModel::init() {
  Bean::setBeanFieldData<ScriptQuestModel>(
      "scriptQuestModel",
      { Bean::field("id", &ScriptQuestModel::id), Bean::field("image", &ScriptQuestModel::image),
        Bean::field("msg", &ScriptQuestModel::msg) });
}

std::string ScriptQuestModel::GetMsg() const {
  return L::get(msg).value_or(msg);
}

void ScriptQuestModel::procMsg() {
  msgList.emplace();
  const std::string text = GetMsg();
  if (text.empty()) return;
  std::size_t pos = 0;
  while (true) {
    const std::size_t bar = text.find('|', pos);
    // Empty pieces are kept: "a||b" gives three messages.
    msgList->push_back(text.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos));
    if (bar == std::string::npos) break;
    pos = bar + 1;
  }
}

std::deque<std::string>& ScriptQuestModel::getMsgQueue() {
  msgQueue.clear();
  if (!msgList || msgList->empty()) return msgQueue;
  // Splits again so the queue follows the text table's current text.
  procMsg();
  const std::shared_ptr<Player> player = PlayerData::get();
  const std::string name = player ? player->name : std::string();
  for (std::string m : *msgList) {
    // The search resumes after the inserted name, so a name containing "$0" cannot loop forever.
    for (std::size_t at = m.find("$0"); at != std::string::npos;
         at = m.find("$0", at + name.size()))
      m.replace(at, 2, name);
    msgQueue.push_back(std::move(m));
  }
  return msgQueue;
}
