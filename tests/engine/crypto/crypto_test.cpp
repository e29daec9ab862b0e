/*
 * Checks the key derivation, AES-256-CBC, SHA-1 and random byte functions. Fixed published results
 * pin down the output where they exist; elsewhere the tests compare two ways to the same answer,
 * such as streamed against one-shot encryption, or decrypt what was just encrypted. Small helpers
 * turn hex and text into the byte containers these functions take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/crypto/aes_cbc.h"
#include "engine/crypto/crypto_error.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/pbkdf2.h"
#include "engine/crypto/secure_random.h"

using namespace engine::crypto;

namespace {

// Reads two digits per byte; the loop condition drops a leftover single digit at the end.
std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// The input must hold at least N bytes, because copy_n does not check; anything beyond N is
// ignored.
template <size_t N>
std::array<uint8_t, N> Array(const std::vector<uint8_t>& bytes) {
  std::array<uint8_t, N> out{};
  std::copy_n(bytes.begin(), N, out.begin());
  return out;
}

}  // namespace

TEST(Pbkdf2Test, MatchesPublishedHmacSha1Vectors) {
  struct Case {
    int iterations;
    size_t length;
    const char* expected;
  };
  const Case cases[] = {{1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
                        {2, 20, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
                        {4096, 20, "4b007901b765489abead49d926f721d065a429c1"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Pbkdf2HmacSha1(Bytes("password"), Bytes("salt"), c.iterations, c.length), Hex(c.expected))
        << c.iterations << " iterations";
  }
}

TEST(Aes256CbcTest, FirstBlockMatchesPublishedVectorAndPaddingAddsABlock) {
  const AesKey key = Array<32>(Hex("603e01f07fb708a8cd9928c3910cfcdb4f14896a908d0f7920f142acd9071d5f"));
  const AesIv iv = Array<16>(Hex("000102030405060708090a0b0c0d0e0f"));
  const std::vector<uint8_t> plain = Hex("6bc1bee22e409f96e93d7e117393172a");
  const std::vector<uint8_t> cipher = EncryptAes256Cbc(key, iv, plain);
  // The 16 plain bytes already fill a block, so padding adds a whole second one. The published
  // value covers only the first block, hence the comparison of 16 bytes.
  ASSERT_EQ(cipher.size(), 32u);
  EXPECT_EQ(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 16),
            Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
  EXPECT_EQ(DecryptAes256Cbc(key, iv, cipher), plain);
}

TEST(Aes256CbcTest, StreamedEncryptionEqualsOneShotForEveryLength) {
  AesKey key{};
  AesIv iv{};
  FillSecureRandom(key);
  FillSecureRandom(iv);
  // 0 to 40 covers empty input, both sides of the block edges at 16 and 32, and partial blocks.
  for (size_t length = 0; length <= 40; ++length) {
    std::vector<uint8_t> plain(length);
    for (size_t i = 0; i < length; ++i) plain[i] = static_cast<uint8_t>(i * 7);
    Aes256Cbc stream(Aes256Cbc::Direction::Encrypt, key, iv);
    std::vector<uint8_t> streamed;
    // The cut rarely falls on a block edge: length 40 splits into 13 and 27, so the stream has to
    // hold bytes back between calls. Lengths below 3 pass an empty first part.
    stream.Update(std::span(plain).first(length / 3), streamed);
    stream.Update(std::span(plain).subspan(length / 3), streamed);
    stream.Final(streamed);
    const std::vector<uint8_t> oneShot = EncryptAes256Cbc(key, iv, plain);
    EXPECT_EQ(streamed, oneShot) << length;
    // There is at least one byte of padding: length 15 gives 16, 16 gives 32 and 40 gives 48.
    EXPECT_EQ(oneShot.size(), (length / 16 + 1) * 16) << length;
    EXPECT_EQ(DecryptAes256Cbc(key, iv, oneShot), plain) << length;
  }
}

TEST(Aes256CbcTest, RejectsPartialBlocksAndWrongKeys) {
  AesKey key{};
  AesIv iv{};
  const std::vector<uint8_t> cipher = EncryptAes256Cbc(key, iv, Bytes("a secret of some length"));
  EXPECT_THROW(DecryptAes256Cbc(key, iv, std::span(cipher).first(cipher.size() - 1)), CryptoError);
  // Even empty text encrypts to one block, so empty input cannot be a complete message.
  EXPECT_THROW(DecryptAes256Cbc(key, iv, std::span<const uint8_t>()), CryptoError);
  AesKey other = key;
  // The inputs are fixed rather than random, so the wrong key leads to the same outcome on each
  // run.
  other[0] = 1;
  EXPECT_THROW(DecryptAes256Cbc(other, iv, cipher), CryptoError);
}

TEST(SecureRandomTest, DrawsDifferentBytesEachTime) {
  std::array<uint8_t, 16> a{}, b{};
  FillSecureRandom(a);
  FillSecureRandom(b);
  // Two equal draws of 16 random bytes are too unlikely to make this test unstable.
  EXPECT_NE(a, b);
}

TEST(DigestTest, Sha1OfKnownText) {
  EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}
