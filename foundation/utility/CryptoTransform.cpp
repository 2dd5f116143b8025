/*
 * Wraps one OpenSSL cipher context that is used in a fixed order: Init, then Update for the pieces
 * of input in sequence, then Final. The context carries the chaining state and an incomplete block
 * from call to call, so pieces may have any length but must not be skipped or reordered.
 */
#include "utility/CryptoTransform.h"

#include <openssl/evp.h>

namespace Quorvant {

CryptoTransform::CryptoTransform() : m_ctx(EVP_CIPHER_CTX_new()) {}

CryptoTransform::~CryptoTransform()
{
    // Freeing the context also wipes the key schedule it holds.
    EVP_CIPHER_CTX_free(m_ctx);
}

bool CryptoTransform::Init(const EVP_CIPHER* cipher, const unsigned char* key, int keyLength,
                           const unsigned char* iv, int ivLength, bool padding, bool encrypt)
{
    if (!m_ctx || !cipher || !key || keyLength < 1 || ivLength < 0)
        return false;
    if (ivLength > EVP_CIPHER_iv_length(cipher) || (ivLength > 0 && !iv))
        return false;
    const int enc = encrypt ? 1 : 0;
    // Picks only cipher and direction: key length and padding need a context that has a cipher,
    // and the length must be settled before the key is loaded below.
    if (EVP_CipherInit_ex(m_ctx, cipher, nullptr, nullptr, nullptr, enc) != 1)
        return false;
    // A cipher with a fixed key length refuses any other here; AES-256 takes only 32.
    if (EVP_CIPHER_CTX_set_key_length(m_ctx, keyLength) != 1)
        return false;
    if (EVP_CIPHER_CTX_set_padding(m_ctx, padding ? 1 : 0) != 1)
        return false;
    if (EVP_CipherInit_ex(m_ctx, nullptr, nullptr, key, iv, enc) != 1)
        return false;
    m_keyLength = keyLength;
    m_ivLength = EVP_CIPHER_iv_length(cipher);
    m_blockSize = EVP_CIPHER_block_size(cipher);
    return true;
}

bool CryptoTransform::Update(unsigned char* output, int& outputLength,
                             const unsigned char* input, int inputLength)
{
    if (!output || !input || inputLength < 0)
        return false;
    return EVP_CipherUpdate(m_ctx, output, &outputLength, input, inputLength) == 1;
}

bool CryptoTransform::Final(unsigned char* output, int& outputLength)
{
    if (!output)
        return false;
    // When deciphering with padding, this fails on an incomplete last block or malformed padding.
    return EVP_CipherFinal_ex(m_ctx, output, &outputLength) == 1;
}

} // namespace Quorvant
