#pragma once
#include <string>

namespace Quorvant {

// Enciphers and deciphers whole files with a password. An enciphered file is the raw output
// of AES-256-CBC with padding, key and initialisation vector derived by PBKDF2-HMAC-SHA256
// (101 iterations, a fixed 8-byte salt) from the password in code page 437: no header, no
// stored salt or vector. It is what
//   openssl enc -aes-256-cbc -md sha256 -pbkdf2 -iter 101 -S <salt> -pass pass:<password>
// writes and reads.
//
// The target is written all or nothing: on any failure (a missing or empty source, an empty
// password, a wrong password caught by the padding check) it is left as it was. With
// deleteSource not 0 the source is removed after a successful run. Results are 1 or 0.
// The password is never logged.
class CryptoUtil {
public:
    static int PerformEnCrypt(const std::string& source, const std::string& target,
                              const std::string& password, int deleteSource);
    static int PerformDeCrypt(const std::string& source, const std::string& target,
                              const std::string& password, int deleteSource);
};

} // namespace Quorvant
