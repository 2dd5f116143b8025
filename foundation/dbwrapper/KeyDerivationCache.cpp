// The low-level digest calls keep each round free of allocations (the envelope calls
// allocate a context per round, which dominates under a checking allocator).
#define OPENSSL_SUPPRESS_DEPRECATED
#include "dbwrapper/KeyDerivationCache.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

namespace Quorvant::KeyDerivationCache {

namespace {

// The cipher layer's defaults: AES-256 keys derived with PBKDF2-HMAC-SHA1 over the file's
// 16-byte salt.
constexpr int kSaltSize = 16;
constexpr int kKeySize = 32;
constexpr int kRounds = 64000;

using Salt = std::array<unsigned char, kSaltSize>;

// Holds the derived keys by pass phrase and salt, so the same phrase on files with different salts
// has separate entries. The mutex guards the map and must be held for each lookup or insertion.
class Cache {
public:
    ~Cache()
    {
        // Both halves are wiped before the map frees their memory. Map keys are const, hence the
        // cast; overwriting them spoils the ordering, which is harmless only because no lookup
        // follows.
        for (auto& [id, key] : m_keys) {
            OPENSSL_cleanse(key.data(), key.size());
            OPENSSL_cleanse(const_cast<char*>(id.first.data()), id.first.size());
        }
    }
    std::mutex mutex;
    std::map<std::pair<std::string, Salt>, std::string> m_keys;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

// Fills the salt from the start of the file. A missing file or one under 16 bytes gives false,
// which RawKeyFor turns into an empty result.
bool ReadSalt(const std::string& path, Salt& salt)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    const size_t read = std::fread(salt.data(), 1, salt.size(), file);
    std::fclose(file);
    return read == salt.size();
}

// Writes the 32 key bytes as hex between x' and a closing quote, 67 characters in all; a byte of
// 0xA7 becomes "A7".
std::string Derive(const std::string& pass, const Salt& salt)
{
    unsigned char key[kKeySize];
    Pbkdf2HmacSha1(pass.data(), pass.size(), salt.data(), salt.size(), kRounds, key, sizeof key);
    static const char* const digits = "0123456789ABCDEF";
    std::string raw = "x'";
    for (unsigned char byte : key) {
        raw += digits[byte >> 4];
        raw += digits[byte & 15];
    }
    raw += '\'';
    OPENSSL_cleanse(key, sizeof key);
    return raw;
}

} // namespace

void Pbkdf2HmacSha1(const void* pass, size_t passLength, const unsigned char* salt, size_t saltLength, int rounds,
                    unsigned char* out, size_t outLength)
{
    // HMAC-SHA1 with the inner and outer pad states computed once.
    unsigned char block[SHA_CBLOCK] = {};
    // HMAC needs a key of exactly 64 bytes: a longer pass phrase is replaced by its 20-byte
    // digest, a shorter one is padded by the zeros already in the block.
    if (passLength > SHA_CBLOCK)
        SHA1(static_cast<const unsigned char*>(pass), passLength, block);
    else
        std::copy_n(static_cast<const unsigned char*>(pass), passLength, block);
    SHA_CTX inner, outer;
    unsigned char pad[SHA_CBLOCK];
    for (size_t i = 0; i < SHA_CBLOCK; ++i)
        pad[i] = block[i] ^ 0x36;
    SHA1_Init(&inner);
    SHA1_Update(&inner, pad, sizeof pad);
    for (size_t i = 0; i < SHA_CBLOCK; ++i)
        pad[i] = block[i] ^ 0x5c;
    SHA1_Init(&outer);
    SHA1_Update(&outer, pad, sizeof pad);
    // The digest may be the same buffer as the input, as in the round loop, because the input is
    // absorbed before SHA1_Final writes.
    auto hmac = [&](const unsigned char* first, size_t firstLength, const unsigned char* second, size_t secondLength,
                    unsigned char* digest) {
        SHA_CTX ctx = inner;
        SHA1_Update(&ctx, first, firstLength);
        if (secondLength)
            SHA1_Update(&ctx, second, secondLength);
        SHA1_Final(digest, &ctx);
        ctx = outer;
        SHA1_Update(&ctx, digest, SHA_DIGEST_LENGTH);
        SHA1_Final(digest, &ctx);
    };
    // Each block yields 20 bytes, numbered from 1 in big-endian order. A 32-byte key takes all of
    // block 1 and the first 12 bytes of block 2.
    for (uint32_t index = 1; outLength > 0; ++index) {
        const unsigned char counter[4] = {static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
                                          static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
        unsigned char u[SHA_DIGEST_LENGTH], t[SHA_DIGEST_LENGTH];
        hmac(salt, saltLength, counter, sizeof counter, u);
        std::copy_n(u, sizeof u, t);
        // Starts at 1 because the salted HMAC above was the first round: 64000 rounds make 63999
        // passes here.
        for (int round = 1; round < rounds; ++round) {
            hmac(u, sizeof u, nullptr, 0, u);
            for (size_t i = 0; i < sizeof t; ++i)
                t[i] ^= u[i];
        }
        const size_t take = std::min(outLength, sizeof t);
        std::copy_n(t, take, out);
        out += take;
        outLength -= take;
        OPENSSL_cleanse(u, sizeof u);
        OPENSSL_cleanse(t, sizeof t);
    }
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(pad, sizeof pad);
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
}

std::string RawKeyFor(const std::string& path, const void* passPhrase, int length)
{
    if (!passPhrase || length <= 0)
        return {};
    std::string pass(static_cast<const char*>(passPhrase), static_cast<size_t>(length));
    if (pass.size() > 2 && pass[0] == 'x' && pass[1] == '\'')
        return {};
    Salt salt{};
    if (!ReadSalt(path, salt))
        return {};
    // A plain database file begins with its format text, not with a salt: key it as given.
    static const char plainHeader[] = "SQLite format 3";
    // Compares the 15 visible characters; the literal's terminating zero is left out.
    if (std::equal(plainHeader, plainHeader + sizeof plainHeader - 1, salt.begin()))
        return {};
    Cache& cache = TheCache();
    // Held through the derivation too, so a second thread wanting the same key waits and then
    // finds it instead of deriving it again.
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto id = std::make_pair(std::move(pass), salt);
    auto found = cache.m_keys.find(id);
    if (found != cache.m_keys.end())
        return found->second;
    // The pass phrase was moved into id, so it is read from there, and before id itself is moved
    // into the map.
    std::string raw = Derive(id.first, salt);
    if (!raw.empty())
        cache.m_keys.emplace(std::move(id), raw);
    return raw;
}

} // namespace Quorvant::KeyDerivationCache
