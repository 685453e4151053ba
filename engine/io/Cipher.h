#pragma once
// AES-256-CBC (OpenSSL), HMAC-SHA256 and Base64, and the text cipher built from them that
// hides a player's id in a link. Failures are values; nothing here logs a
// key, a plaintext or a ciphertext.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::cipher {

using Bytes = std::vector<std::uint8_t>;

enum class Padding { Pkcs7, None };

// `key` must be 32 bytes and `iv` 16, else the result is none. Without
// padding the data must be a whole number of 16-byte blocks. Decryption
// fails on a wrong length or, with PKCS#7, on padding that does not check.
std::optional<Bytes> aes256CbcEncrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> data,
                                      Padding padding = Padding::Pkcs7);
std::optional<Bytes> aes256CbcDecrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> data,
                                      Padding padding = Padding::Pkcs7);

// Standard alphabet (A-Z a-z 0-9 + /) with "=" padding, no line breaks.
std::string base64Encode(std::span<const std::uint8_t> bytes);
// Accepts exactly what base64Encode writes: a multiple of four characters of
// the standard alphabet, "=" only as the last one or two. White space and
// the URL-safe alphabet are failures. Unused low bits of the last character
// are ignored.
std::optional<Bytes> base64Decode(std::string_view text);

// The text's UTF-8 bytes under AES-256-CBC with a 16-byte zero IV and PKCS#7
// padding, as Base64. `key` is a text of 32 bytes in UTF-8 (32 ASCII
// characters). Equal input gives equal output; the empty text gives one
// padding block.
std::optional<std::string> encryptText(std::string_view text, std::string_view key);
// The inverse. None for text that is not Base64, a wrong key or damaged data
// (padding that does not check, or deciphered bytes that are not UTF-8).
std::optional<std::string> decryptText(std::string_view base64, std::string_view key);

std::span<const std::uint8_t> asBytes(std::string_view text);

// HMAC-SHA256 of `data` under `key`, as 64 lower-case hex digits.
std::string hmacSha256Hex(std::string_view key, std::string_view data);
// Equal texts, compared in time that does not depend on where they differ.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace engine::cipher
