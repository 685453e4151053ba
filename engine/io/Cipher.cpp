#include "engine/io/Cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <memory>

#include "engine/core/Console.h"

namespace engine::cipher {
namespace {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kBlockSize = 16;

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

std::optional<Bytes> run(bool encrypt, std::span<const std::uint8_t> key,
                         std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data,
                         Padding padding) {
  if (key.size() != kKeySize || iv.size() != kBlockSize) return std::nullopt;
  if ((padding == Padding::None || !encrypt) && data.size() % kBlockSize != 0) return std::nullopt;
  // EVP works in int lengths.
  if (data.size() > std::size_t(INT32_MAX) - kBlockSize) return std::nullopt;
  Context context(EVP_CIPHER_CTX_new());
  if (!context) return std::nullopt;
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                        encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  EVP_CIPHER_CTX_set_padding(context.get(), padding == Padding::Pkcs7 ? 1 : 0);
  Bytes out(data.size() + kBlockSize);
  int written = 0;
  if (EVP_CipherUpdate(context.get(), out.data(), &written, data.data(), int(data.size())) != 1) {
    return std::nullopt;
  }
  int tail = 0;
  if (EVP_CipherFinal_ex(context.get(), out.data() + written, &tail) != 1) return std::nullopt;
  out.resize(std::size_t(written + tail));
  return out;
}

bool isUtf8(std::span<const std::uint8_t> bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::uint8_t c = bytes[i];
    std::size_t length = c < 0x80           ? 1
                         : (c >> 5) == 0x6  ? 2
                         : (c >> 4) == 0xE  ? 3
                         : (c >> 3) == 0x1E ? 4
                                            : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (bytes[i + k] & 0x3F);
    }
    static constexpr char32_t kSmallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> makeDecodeTable() {
  std::array<std::int8_t, 256> table {};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[std::uint8_t(kAlphabet[i])] = std::int8_t(i);
  return table;
}
constexpr auto kDecode = makeDecodeTable();

}  // namespace

std::span<const std::uint8_t> asBytes(std::string_view text) {
  return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

std::optional<Bytes> aes256CbcEncrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> data, Padding padding) {
  return run(true, key, iv, data, padding);
}

std::optional<Bytes> aes256CbcDecrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> data, Padding padding) {
  return run(false, key, iv, data, padding);
}

std::string base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t v =
        std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = std::uint32_t(bytes[i]) << 16;
    if (rest == 2) v |= std::uint32_t(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (padding == 1 && text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    std::size_t digits = last ? 4 - padding : 4;
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      std::int8_t d = 0;
      if (k < digits) {
        d = kDecode[std::uint8_t(text[i + k])];
        if (d < 0) return std::nullopt;
      }
      v = v << 6 | std::uint32_t(d);
    }
    out.push_back(std::uint8_t(v >> 16));
    if (digits > 2) out.push_back(std::uint8_t(v >> 8));
    if (digits > 3) out.push_back(std::uint8_t(v));
  }
  return out;
}

std::optional<std::string> encryptText(std::string_view text, std::string_view key) {
  static constexpr std::array<std::uint8_t, kBlockSize> zeroIv {};
  auto sealed = aes256CbcEncrypt(asBytes(key), zeroIv, asBytes(text));
  if (!sealed) {
    Console::warning("cipher: cannot encipher (the key must be 32 bytes)");
    return std::nullopt;
  }
  return base64Encode(*sealed);
}

std::optional<std::string> decryptText(std::string_view base64, std::string_view key) {
  static constexpr std::array<std::uint8_t, kBlockSize> zeroIv {};
  auto sealed = base64Decode(base64);
  if (!sealed) {
    Console::warning("cipher: the enciphered text is not Base64");
    return std::nullopt;
  }
  auto opened = aes256CbcDecrypt(asBytes(key), zeroIv, *sealed);
  if (!opened || !isUtf8(*opened)) {
    Console::warning("cipher: cannot decipher (wrong key or damaged data)");
    return std::nullopt;
  }
  return std::string(opened->begin(), opened->end());
}

std::string hmacSha256Hex(std::string_view key, std::string_view data) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
  unsigned int length = 0;
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  const auto* dataBytes = reinterpret_cast<const unsigned char*>(data.data());
  if (!HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), dataBytes, data.size(),
            digest.data(), &length))
    return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  return hex;
}

bool sameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace engine::cipher
