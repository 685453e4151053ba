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

// A character of the standard alphabet (A-Z a-z 0-9 + /).
bool isBase64Digit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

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
  // EVP works in int lengths; nothing the game enciphers comes near them.
  if (bytes.size() > std::size_t(INT32_MAX) / 4 * 3) return {};
  std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                      int(bytes.size()));
  out.resize(std::size_t(written));
  return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
  // EVP_DecodeBlock trims white space and reads "=" anywhere as a zero
  // digit, so the text is checked to be exactly what the encoder writes.
  if (text.size() % 4 != 0 || text.size() > std::size_t(INT32_MAX)) return std::nullopt;
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  for (std::size_t i = 0; i + padding < text.size(); ++i)
    if (!isBase64Digit(text[i])) return std::nullopt;
  Bytes out(text.size() / 4 * 3);
  const int written = EVP_DecodeBlock(
      out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
  if (written < 0 || std::size_t(written) != out.size()) return std::nullopt;
  out.resize(out.size() - padding);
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
