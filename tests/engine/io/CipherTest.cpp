/*
 * Checks the AES-256-CBC functions, the text cipher built on them and the base64 coding in
 * between. Fixed inputs are compared with results from outside this program, so a mistake made
 * alike in both directions would still be noticed. Text is enciphered and then written as base64;
 * deciphering goes the other way and can fail at the decoding, the block size, the key or the
 * padding. Each failure is an empty result, and the log may name the cipher but not the key or the
 * plaintext.
 */
#include "engine/io/Cipher.h"

#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/io/Numbers.h"

using namespace engine;

namespace {

cipher::Bytes hex(std::string_view digits) {
  return numbers::parseHexBytes(digits).value();
}

std::string text(const cipher::Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Published CBC-AES256 vectors (NIST SP 800-38A, F.2.5 and F.2.6).
const cipher::Bytes kNistKey =
    hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const cipher::Bytes kNistIv = hex("000102030405060708090a0b0c0d0e0f");
const cipher::Bytes kNistPlain =
    hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const cipher::Bytes kNistCipher =
    hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

// 32 characters, one byte each: the 256 bits the cipher needs.
constexpr std::string_view kKey = "abcdefghijklmnopqrstuvwxyz012345";

}  // namespace

TEST(Cipher, MatchesPublishedCbcVectorsBothWays) {
  // The vectors are four whole blocks without padding. PKCS#7 would add a fifth block, and the
  // output would no longer equal the published one.
  auto sealed = cipher::aes256CbcEncrypt(kNistKey, kNistIv, kNistPlain, cipher::Padding::None);
  ASSERT_TRUE(sealed.has_value());
  EXPECT_EQ(*sealed, kNistCipher);
  auto opened = cipher::aes256CbcDecrypt(kNistKey, kNistIv, kNistCipher, cipher::Padding::None);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(*opened, kNistPlain);
}

TEST(Cipher, RejectsWrongKeyAndIvSizesAndPartialBlocks) {
  // Each is one byte short of the required 32 and 16. A wrong size must be refused, not filled up
  // or cut.
  cipher::Bytes shortKey(31, 1);
  cipher::Bytes shortIv(15, 0);
  EXPECT_FALSE(cipher::aes256CbcEncrypt(shortKey, kNistIv, kNistPlain).has_value());
  EXPECT_FALSE(cipher::aes256CbcEncrypt(kNistKey, shortIv, kNistPlain).has_value());
  // 20 bytes are one block and four bytes over. Without padding that can't be enciphered, and
  // ciphertext must be whole blocks under either padding.
  cipher::Bytes partial(kNistPlain.begin(), kNistPlain.begin() + 20);
  EXPECT_FALSE(
      cipher::aes256CbcEncrypt(kNistKey, kNistIv, partial, cipher::Padding::None).has_value());
  EXPECT_FALSE(cipher::aes256CbcDecrypt(kNistKey, kNistIv, partial).has_value());
}

TEST(Cipher, TextCipherMatchesIndependentZeroIvPkcs7Output) {
  // Produced with: printf ... | openssl enc -aes-256-cbc -K <hex of kKey> -iv 0...0 -base64
  struct Case {
    std::string_view plain;
    std::string_view base64;
  };
  // The lengths sit around a block edge. 9 bytes fill up to 16, which is 24 base64 characters,
  // while a text of exactly 16 bytes takes a whole further block: 32 bytes, 44 characters. The
  // Korean row counts in UTF-8 bytes, 28 and not 22, and also ends at 32.
  const Case cases[] = {
    { "123456789", "DMkiyECfz3QWeRYBhtC2mQ==" },
    { "", "hEOJ7i1SjWswavN1CtUWKg==" },
    { "sixteen bytes!!!", "qOPOtX8gITFU09mstNT6hT8KictiRke1ZaAzSKOtFDk=" },
    { "가나다 quiz id 1234567890", "7HHc49UxbrTh/LXMhR8WTcxPUVfkGOiuraSNjLjMTJk=" },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cipher::encryptText(c.plain, kKey), c.base64) << c.plain;
    EXPECT_EQ(cipher::decryptText(c.base64, kKey), c.plain) << c.plain;
  }
  // The empty text is exactly one block of padding.
  EXPECT_EQ(cipher::base64Decode(cipher::encryptText("", kKey).value())->size(), 16u);
  // The IV is fixed, so equal texts give equal output under one key. Code that compares enciphered
  // texts would break with a random IV.
  EXPECT_EQ(cipher::encryptText("x", kKey), cipher::encryptText("x", kKey));
}

TEST(Cipher, TextDecipherFailsCleanlyOnWrongKeyOrGarbage) {
  // Empties the log, so the checks at the end see only what this test caused.
  Console::clear();
  const std::string sealed = cipher::encryptText("player 42", kKey).value();
  // This key has the right length, so the mistake can show only in the deciphered bytes.
  EXPECT_FALSE(cipher::decryptText(sealed, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345").has_value());
  EXPECT_FALSE(cipher::decryptText(sealed, "short").has_value());
  EXPECT_FALSE(cipher::encryptText("player 42", "short").has_value());
  EXPECT_FALSE(cipher::decryptText("not base64!", kKey).has_value());
  EXPECT_FALSE(cipher::decryptText("", kKey).has_value());
  // Valid base64 for one whole block, so it passes the decoding and size checks and has to fail
  // after deciphering.
  EXPECT_FALSE(cipher::decryptText("AAAAAAAAAAAAAAAAAAAAAA==", kKey).has_value());
  std::string damaged = sealed;
  // Picks a letter that differs from the one there, so the text is changed in any case and stays
  // valid base64.
  damaged[2] = damaged[2] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(cipher::decryptText(damaged, kKey).has_value());
  // Failures are logged without the key or the plaintext.
  EXPECT_FALSE(Console::contains(kKey));
  EXPECT_FALSE(Console::contains("player 42"));
  // Shows that something was logged at all; with an empty log the two checks above would prove
  // nothing.
  EXPECT_TRUE(Console::contains("cipher"));
}

TEST(Cipher, Base64RoundTripsAndRejectsMalformedText) {
  struct Case {
    std::string_view plain;
    std::string_view base64;
  };
  // The rows run through two, one and no padding characters. The last needs both "+" and "/" and
  // ends in a zero byte, which is kept because its length is given as 3.
  const Case cases[] = {
    { "", "" },
    { "f", "Zg==" },
    { "fo", "Zm8=" },
    { "foo", "Zm9v" },
    { "foob", "Zm9vYg==" },
    { "fooba", "Zm9vYmE=" },
    { "foobar", "Zm9vYmFy" },
    { std::string_view("\xFB\xFF\x00", 3), "+/8A" },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cipher::base64Encode(cipher::asBytes(c.plain)), c.base64);
    auto decoded = cipher::base64Decode(c.base64);
    ASSERT_TRUE(decoded.has_value()) << c.base64;
    EXPECT_EQ(text(*decoded), c.plain);
  }
  // Covers missing, surplus and misplaced padding, white space, data after the padding and the URL
  // alphabet with "-" and "_". The decoder takes only the strict form and skips nothing.
  for (std::string_view bad :
       { "Zg=", "Zg", "Z===", "====", "Zm9v\n", "Zm 9", "Zg=a", "Zg==Zm9v", "-_8A", "Zm9v====" }) {
    EXPECT_FALSE(cipher::base64Decode(bad).has_value()) << bad;
  }
}
