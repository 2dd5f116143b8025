#include "utility/Encryptor.h"

namespace Quorvant {

std::unique_ptr<Encryptor> Encryptor::Create(const EVP_CIPHER* cipher,
        const unsigned char* key, int keyLength, const unsigned char* iv, int ivLength,
        bool padding)
{
    std::unique_ptr<Encryptor> t(new Encryptor());
    if (!t->Init(cipher, key, keyLength, iv, ivLength, padding, true))
        return nullptr;
    return t;
}

} // namespace Quorvant
