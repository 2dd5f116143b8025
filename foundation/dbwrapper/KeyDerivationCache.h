#pragma once
// Keyed files made from one template share the template's salt (the first 16 bytes of the
// file), so a part, sheet or task file derives the very key of every other file of its kind.
// Deriving it costs 64,000 rounds of PBKDF2-HMAC-SHA1 per open; this cache derives it once
// per pass phrase and salt, the same way the cipher layer does, and hands the connection the
// raw key to use instead. The keys stay in this process's memory only, are never written
// anywhere, and are wiped when the process ends.
#include <cstddef>
#include <string>

namespace Quorvant::KeyDerivationCache {

// The raw key ("x'<64 hex digits>'") for the pass phrase on the file at path, or "" when the
// file has no salt yet (new or shorter than a page header), or when the pass phrase is
// itself a raw key: the caller then keys with the pass phrase as given.
std::string RawKeyFor(const std::string& path, const void* passPhrase, int length);

// PBKDF2 with HMAC-SHA1 (RFC 2898): outLength bytes of key from the pass phrase and salt.
void Pbkdf2HmacSha1(const void* pass, size_t passLength, const unsigned char* salt, size_t saltLength, int rounds,
                    unsigned char* out, size_t outLength);

} // namespace Quorvant::KeyDerivationCache
