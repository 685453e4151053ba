#pragma once
// The player's device-side choices (push messages, the story switch, seen
// stories, consents) in the local key-value store, read afresh on every
// check, and the text cipher of the quiz link.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class DataDic {
public:
  // Makes the single instance on the first call and keeps the host in it.
  static void init(engine::Component* host);

  // Push messages: on by default.
  static bool chkPushState();
  static void setPushState(bool on);
  // When on, a story scene is shown again even if it was seen.
  static bool chkStorySkip();
  static void setStorySkip(bool on);
  static bool chkFirstStory(std::string_view storyName);
  // Marks the story seen; a key already positive is left alone.
  static void setFirstStory(std::string_view storyName);
  static bool chkAgree1();
  static void setAgree1(bool on);
  static bool chkAgree2();
  static void setAgree2(bool on);

  // Base64 of the AES-256-CBC ciphertext (zero IV, PKCS#7) of the text's
  // UTF-8 bytes under the 32-character key; none for an unusable key.
  static std::optional<std::string> AES_encrypt(std::string_view text, std::string_view key);
  // The inverse; none for text that is not such a ciphertext under the key.
  static std::optional<std::string> AES_decrypt(std::string_view base64, std::string_view key);

  // The quiz link's key: a build secret from the settings file, shared with
  // the quiz page's server. Never logged.
  static std::string aesKey;

  static std::unique_ptr<DataDic> instance;
  engine::Handle<engine::Component> host;

  // The store keys. "srory" is the spelling stored data depends on.
  static constexpr std::string_view kPushKey = "internal_push_new";
  static constexpr std::string_view kStorySkipKey = "story_skip";
  static constexpr std::string_view kFirstStoryPrefix = "srory_f_";
  static constexpr std::string_view kAgree1Key = "agree1_key";
  static constexpr std::string_view kAgree2Key = "agree2_key";
};
