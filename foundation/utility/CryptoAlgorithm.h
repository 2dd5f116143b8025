#pragma once
#include "utility/Decryptor.h"
#include "utility/Encryptor.h"

#include <memory>

namespace Quorvant {

// The cipher of the enciphered files (AES-256 in CBC mode) with the key and initialisation
// vector derived from a password (PBKDF2 with HMAC-SHA256). Makes the transforms that
// encipher and decipher with them. Key and vector are wiped when the object goes.
class CryptoAlgorithm {
public:
    static constexpr int MaxKeyLength = 32;
    static constexpr int MaxIvLength = 16;

    CryptoAlgorithm();
    ~CryptoAlgorithm();
    CryptoAlgorithm(const CryptoAlgorithm&) = delete;
    CryptoAlgorithm& operator=(const CryptoAlgorithm&) = delete;

    // Transforms with the given key and vector; null when the key is null or empty.
    std::unique_ptr<Encryptor> CreateEncryptor(const unsigned char* key, int keyLength,
                                               const unsigned char* iv, int ivLength,
                                               bool padding) const;
    std::unique_ptr<Decryptor> CreateDecryptor(const unsigned char* key, int keyLength,
                                               const unsigned char* iv, int ivLength,
                                               bool padding) const;
    // Transforms with the derived key and vector; null when no key has been derived.
    std::unique_ptr<Encryptor> CreateEncryptor(bool padding) const;
    std::unique_ptr<Decryptor> CreateDecryptor(bool padding) const;

    // Derives key (the first GetKeyLength bytes) and vector (the next GetIvLength bytes)
    // from an 8-byte salt and the password; false for an empty password.
    bool DeriveKey(const unsigned char* salt, const char* password, int passwordLength,
                   int iterations);
    bool IsKeyReady() const { return m_keyReady; }
    // Overwrites key and vector with zeros; the key is no longer ready.
    void ClearKey();

    int GetBlockSize() const;
    int GetKeyLength() const;
    int GetIvLength() const;

private:
    bool m_keyReady = false;
    const EVP_CIPHER* m_cipher = nullptr;
    unsigned char m_key[MaxKeyLength] = {};
    unsigned char m_iv[MaxIvLength] = {};
};

} // namespace Quorvant
