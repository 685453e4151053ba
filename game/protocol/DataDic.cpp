/*
 * Keeps on/off choices as integers in the key-value store and forwards text encryption to
 * engine::cipher. Each setter goes through store, which saves at once, and each check goes through
 * read, where a missing key counts as 0.
 */
#include "protocol/DataDic.h"

#include "engine/io/Cipher.h"
#include "engine/io/KeyValueStore.h"

std::string DataDic::aesKey;
std::unique_ptr<DataDic> DataDic::instance;

namespace {

// The value written for a set flag; the checks test only the sign, so any positive number reads
// the same.
constexpr int kOn = 10;

int read(std::string_view key) {
  return engine::KeyValueStore::current().getInt(key, 0);
}

void store(std::string_view key, int value) {
  auto& kv = engine::KeyValueStore::current();
  kv.setInt(key, value);
  kv.save();
}

std::string storyKey(std::string_view storyName) {
  std::string key(DataDic::kFirstStoryPrefix);
  key += storyName;
  return key;
}

}  // namespace

void DataDic::init(engine::Component* host) {
  // Later calls change nothing, so the first host stays.
  if (instance) return;
  instance = std::make_unique<DataDic>();
  instance->host = host;
}

bool DataDic::chkPushState() {
  // The stored sense is reversed: 10 means push is off, and a missing key reads as 0, hence on.
  return read(kPushKey) < 1;
}
void DataDic::setPushState(bool on) {
  store(kPushKey, on ? 0 : kOn);
}

bool DataDic::chkStorySkip() {
  return read(kStorySkipKey) > 0;
}
void DataDic::setStorySkip(bool on) {
  store(kStorySkipKey, on ? kOn : 0);
}

bool DataDic::chkFirstStory(std::string_view storyName) {
  return read(storyKey(storyName)) > 0;
}

void DataDic::setFirstStory(std::string_view storyName) {
  const std::string key = storyKey(storyName);
  // Skips a needless write and save when the story is already marked.
  if (read(key) > 0) return;
  store(key, kOn);
}

bool DataDic::chkAgree1() {
  return read(kAgree1Key) > 0;
}
void DataDic::setAgree1(bool on) {
  store(kAgree1Key, on ? kOn : 0);
}
bool DataDic::chkAgree2() {
  return read(kAgree2Key) > 0;
}
void DataDic::setAgree2(bool on) {
  store(kAgree2Key, on ? kOn : 0);
}

std::optional<std::string> DataDic::AES_encrypt(std::string_view text, std::string_view key) {
  return engine::cipher::encryptText(text, key);
}

std::optional<std::string> DataDic::AES_decrypt(std::string_view base64, std::string_view key) {
  return engine::cipher::decryptText(base64, key);
}
