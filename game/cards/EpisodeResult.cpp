/*
 * Registers the "episode_result" record, tying each of its field names to the member it fills.
 */
#include "cards/EpisodeResult.h"

void EpisodeResult::init() {
  Bean::setBeanFieldData<EpisodeResult>(
      "episode_result",
      { Bean::field("id", &EpisodeResult::id), Bean::field("status", &EpisodeResult::status),
        Bean::field("episode", &EpisodeResult::episode) });
}
