#pragma once

typedef struct evp_cipher_st EVP_CIPHER;
typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace Quorvant {

// One cipher context, set up for enciphering (Encryptor) or deciphering (Decryptor).
// Update transforms a piece; Final writes the last block, adding the padding when
// enciphering and checking and removing it when deciphering. The output of Update may be
// up to one block longer than its input.
class CryptoTransform {
public:
    virtual ~CryptoTransform();
    CryptoTransform(const CryptoTransform&) = delete;
    CryptoTransform& operator=(const CryptoTransform&) = delete;

    // Null output, input or a negative length are refused.
    virtual bool Update(unsigned char* output, int& outputLength, const unsigned char* input,
                        int inputLength);
    virtual bool Final(unsigned char* output, int& outputLength);

    int GetKeyLength() const { return m_keyLength; }
    int GetIvLength() const { return m_ivLength; }
    int GetBlockSize() const { return m_blockSize; }

protected:
    CryptoTransform();
    // Sets the context up: the cipher without a key, the key length, the padding, then key
    // and initialisation vector. False when the vector is longer than the cipher's or a step
    // fails.
    bool Init(const EVP_CIPHER* cipher, const unsigned char* key, int keyLength,
              const unsigned char* iv, int ivLength, bool padding, bool encrypt);
    EVP_CIPHER_CTX* m_ctx = nullptr;
    int m_keyLength = 0;
    int m_ivLength = 0;
    int m_blockSize = 0;
};

} // namespace Quorvant
