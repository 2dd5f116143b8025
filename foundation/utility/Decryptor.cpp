#include "utility/Decryptor.h"

namespace Quorvant {

std::unique_ptr<Decryptor> Decryptor::Create(const EVP_CIPHER* cipher,
        const unsigned char* key, int keyLength, const unsigned char* iv, int ivLength,
        bool padding)
{
    std::unique_ptr<Decryptor> t(new Decryptor());
    if (!t->Init(cipher, key, keyLength, iv, ivLength, padding, false))
        return nullptr;
    return t;
}

} // namespace Quorvant
