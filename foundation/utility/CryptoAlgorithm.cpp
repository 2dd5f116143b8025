/*
 * Turns a password into an AES-256 key and vector and hands out the transforms that use them. The
 * overloads that take only a padding flag give null until DeriveKey has succeeded; they pass the
 * stored key and vector on to the explicit overloads, which work without DeriveKey. ClearKey ends
 * the ready state and runs again on destruction.
 */
#include "utility/CryptoAlgorithm.h"

#include <algorithm>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace Quorvant {

CryptoAlgorithm::CryptoAlgorithm() : m_cipher(EVP_aes_256_cbc()) {}

CryptoAlgorithm::~CryptoAlgorithm()
{
    ClearKey();
}

std::unique_ptr<Encryptor> CryptoAlgorithm::CreateEncryptor(const unsigned char* key,
    int keyLength, const unsigned char* iv, int ivLength, bool padding) const
{
    return Encryptor::Create(m_cipher, key, keyLength, iv, ivLength, padding);
}

std::unique_ptr<Decryptor> CryptoAlgorithm::CreateDecryptor(const unsigned char* key,
    int keyLength, const unsigned char* iv, int ivLength, bool padding) const
{
    return Decryptor::Create(m_cipher, key, keyLength, iv, ivLength, padding);
}

std::unique_ptr<Encryptor> CryptoAlgorithm::CreateEncryptor(bool padding) const
{
    if (!m_keyReady)
        return nullptr;
    return CreateEncryptor(m_key, GetKeyLength(), m_iv, GetIvLength(), padding);
}

std::unique_ptr<Decryptor> CryptoAlgorithm::CreateDecryptor(bool padding) const
{
    if (!m_keyReady)
        return nullptr;
    return CreateDecryptor(m_key, GetKeyLength(), m_iv, GetIvLength(), padding);
}

bool CryptoAlgorithm::DeriveKey(const unsigned char* salt, const char* password,
                                int passwordLength, int iterations)
{
    // Dropping the old key first means that refused arguments or a failed derivation leave no key
    // ready, rather than the previous one.
    ClearKey();
    if (!salt || !password || passwordLength < 1 || iterations < 1)
        return false;
    const int keyLength = GetKeyLength();
    const int ivLength = GetIvLength();
    // One derivation gives both parts: 32 + 16 = 48 bytes, of which 0 to 31 become the key and 32
    // to 47 the vector.
    unsigned char derived[MaxKeyLength + MaxIvLength];
    const bool ok = PKCS5_PBKDF2_HMAC(password, passwordLength, salt, 8, iterations,
                                      EVP_sha256(), keyLength + ivLength, derived) == 1;
    if (ok) {
        std::copy(derived, derived + keyLength, m_key);
        std::copy(derived + keyLength, derived + keyLength + ivLength, m_iv);
        m_keyReady = true;
    }
    // Runs after a failure too; unlike a plain memset, it is not optimised away for a buffer
    // nobody reads again.
    OPENSSL_cleanse(derived, sizeof derived);
    return ok;
}

void CryptoAlgorithm::ClearKey()
{
    OPENSSL_cleanse(m_key, sizeof m_key);
    OPENSSL_cleanse(m_iv, sizeof m_iv);
    m_keyReady = false;
}

int CryptoAlgorithm::GetBlockSize() const
{
    return EVP_CIPHER_block_size(m_cipher);
}

int CryptoAlgorithm::GetKeyLength() const
{
    return EVP_CIPHER_key_length(m_cipher);
}

int CryptoAlgorithm::GetIvLength() const
{
    return EVP_CIPHER_iv_length(m_cipher);
}

} // namespace Quorvant
