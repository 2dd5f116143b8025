#pragma once
#include "utility/CryptoTransform.h"

#include <memory>

namespace Quorvant {

// Deciphers with one cipher context (see CryptoTransform).
class Decryptor : public CryptoTransform {
public:
    // Null when the key is null or empty, the vector is longer than the cipher's, or the
    // context cannot be set up.
    static std::unique_ptr<Decryptor> Create(const EVP_CIPHER* cipher,
        const unsigned char* key, int keyLength, const unsigned char* iv, int ivLength,
        bool padding);

private:
    Decryptor() = default;
};

} // namespace Quorvant
