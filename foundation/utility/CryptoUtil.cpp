/*
 * Enciphers or deciphers a whole file through one shared routine; the two public methods differ
 * only in the direction they pass. The password becomes a key, the key a transform, and the mapped
 * source runs through that transform piece by piece into a writer whose result takes effect on
 * Commit. A failure before that returns 0 at once and leaves the cleanup to the destructors of the
 * local objects.
 */
#include "utility/CryptoUtil.h"

#include "utility/AtomicFileWriter.h"
#include "utility/CryptoAlgorithm.h"
#include "utility/StringUtil.h"

#include <openssl/crypto.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Quorvant {

namespace {

// The salt of every enciphered file; changing it makes existing files unreadable.
constexpr unsigned char Salt[8] = {0x51, 0x76, 0x44, 0x72, 0x76, 0x50, 0x6b, 0x67};
// Part of the file format like the salt: another count derives another key, and existing files no
// longer decipher.
constexpr int Iterations = 101;
// Sets only the size of the working buffer; the bytes written do not depend on it.
constexpr int BlocksPerPiece = 2000;

// A regular, non-empty file mapped read-only.
class MappedSource {
public:
    explicit MappedSource(const std::string& path)
    {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            return;
        struct stat st {};
        // An empty file stops here because mmap refuses a length of 0. Data() then stays null,
        // which is the one sign of failure that callers test, while the destructor still closes
        // the descriptor.
        if (fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)
            return;
        void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, m_fd, 0);
        if (p == MAP_FAILED)
            return;
        m_data = static_cast<const unsigned char*>(p);
        m_size = static_cast<size_t>(st.st_size);
    }
    ~MappedSource()
    {
        if (m_data)
            munmap(const_cast<unsigned char*>(m_data), m_size);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    MappedSource(const MappedSource&) = delete;
    MappedSource& operator=(const MappedSource&) = delete;

    const unsigned char* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    int m_fd = -1;
    const unsigned char* m_data = nullptr;
    size_t m_size = 0;
};

// Bytes that are wiped when they go: the password and the deciphered pieces.
template <class Bytes>
class Wiped {
public:
    explicit Wiped(Bytes bytes) : m_bytes(std::move(bytes)) {}
    // Wipes size() bytes at the current address, so the holder must not shrink or reallocate the
    // contents through Get().
    ~Wiped() { OPENSSL_cleanse(m_bytes.data(), m_bytes.size()); }
    Wiped(const Wiped&) = delete;
    Wiped& operator=(const Wiped&) = delete;
    Bytes& Get() { return m_bytes; }

private:
    Bytes m_bytes;
};

int Transform(const std::string& source, const std::string& target, const std::string& password,
              int deleteSource, bool encrypt)
{
    if (source.empty() || target.empty() || password.empty())
        return 0;

    CryptoAlgorithm algorithm;
    {
        // The key is taken in the OEM code page; its ASCII characters stay as they are.
        Wiped<std::string> pass(StringUtil::UnicodeToAscii(password));
        // The enclosing braces end the password copy's life, and so wipe it, as soon as the key is
        // derived.
        if (!algorithm.DeriveKey(Salt, pass.Get().data(), static_cast<int>(pass.Get().size()),
                                 Iterations))
            return 0;
    }
    std::unique_ptr<CryptoTransform> transform;
    if (encrypt)
        transform = algorithm.CreateEncryptor(true);
    else
        transform = algorithm.CreateDecryptor(true);
    // The transform's context already holds its own key schedule, so the key need not stay in
    // memory while the file is processed.
    algorithm.ClearKey();
    if (!transform)
        return 0;

    const MappedSource in(source);
    if (!in.Data())
        return 0;

    AtomicFileWriter out;
    if (!out.Open(target))
        return 0;

    const int blockSize = transform->GetBlockSize();
    const size_t pieceSize = static_cast<size_t>(blockSize) * BlocksPerPiece;
    // The extra block makes room for Update returning a block held back earlier along with the
    // current piece: with 16-byte blocks, 32000 + 16 = 32016 bytes.
    Wiped<std::vector<unsigned char>> wiped(
        std::vector<unsigned char>(pieceSize + static_cast<size_t>(blockSize)));
    std::vector<unsigned char>& buffer = wiped.Get();
    // A source of 70000 bytes goes through as pieces of 32000, 32000 and 6000; enciphering it
    // gives 70016 bytes, since padding adds a full block when the length is already a multiple of
    // 16.
    for (size_t offset = 0; offset < in.Size(); offset += pieceSize) {
        const size_t length = std::min(pieceSize, in.Size() - offset);
        int produced = 0;
        if (!transform->Update(buffer.data(), produced, in.Data() + offset,
                               static_cast<int>(length)) ||
            !out.Write(buffer.data(), static_cast<size_t>(produced)))
            return 0;
    }
    int produced = 0;
    // Must come before Commit: the padding check happens only here, after the earlier pieces have
    // already been handed to the writer.
    if (!transform->Final(buffer.data(), produced) ||
        !out.Write(buffer.data(), static_cast<size_t>(produced)))
        return 0;

    std::error_code ec;
    // Asked before Commit changes what the target path names. When both paths are one file,
    // deleting the source would delete the result; a target that does not exist yet gives false.
    const bool sameFile = std::filesystem::equivalent(source, target, ec);
    if (!out.Commit())
        return 0;
    // A source that cannot be removed does not change the result, because the target is already
    // complete.
    if (deleteSource != 0 && !sameFile)
        std::filesystem::remove(source, ec);
    return 1;
}

} // namespace

int CryptoUtil::PerformEnCrypt(const std::string& source, const std::string& target,
                               const std::string& password, int deleteSource)
{
    return Transform(source, target, password, deleteSource, true);
}

int CryptoUtil::PerformDeCrypt(const std::string& source, const std::string& target,
                               const std::string& password, int deleteSource)
{
    return Transform(source, target, password, deleteSource, false);
}

} // namespace Quorvant
