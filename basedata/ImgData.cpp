/*
 * Keeps one malloc block of image bytes under single ownership, with a byte count beside it.
 * Copying goes through Duplicate, which yields null for empty input and for a failed allocation
 * alike. SetData changes only the pointer, so the size must be set separately after it, as
 * SetBytes does.
 */
#include "basedata/ImgData.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace Quorvant {

namespace {
void* Duplicate(const void* data, int size)
{
    if (!data || size <= 0)
        return nullptr;
    void* copy = std::malloc(static_cast<size_t>(size));
    if (copy)
        std::memcpy(copy, data, static_cast<size_t>(size));
    return copy;
}
} // namespace

ImgData::~ImgData()
{
    std::free(m_data);
    m_data = nullptr;
    m_size = 0;
}

// m_data is declared before m_size and so is initialised first; a failed allocation therefore
// leaves size 0.
ImgData::ImgData(const ImgData& other)
    : m_data(Duplicate(other.m_data, other.m_size)), m_size(m_data ? other.m_size : 0), m_ext(other.m_ext)
{
}

ImgData& ImgData::operator=(const ImgData& other)
{
    if (this != &other) {
        void* copy = Duplicate(other.m_data, other.m_size);
        std::free(m_data);
        m_data = copy;
        m_size = copy ? other.m_size : 0;
        m_ext = other.m_ext;
    }
    return *this;
}

void ImgData::SetData(void* data)
{
    if (data != m_data)
        std::free(m_data);
    m_data = data;
}

void ImgData::SetBytes(const unsigned char* bytes, size_t count)
{
    if (count > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw std::bad_alloc();
    void* copy = Duplicate(bytes, static_cast<int>(count));
    // Thrown before SetData, so the old block survives a failed allocation.
    if (count > 0 && bytes && !copy)
        throw std::bad_alloc();
    SetData(copy);
    m_size = copy ? static_cast<int>(count) : 0;
}

std::vector<unsigned char> ImgData::GetBytes() const
{
    if (!m_data || m_size <= 0)
        return {};
    const auto* bytes = static_cast<const unsigned char*>(m_data);
    return std::vector<unsigned char>(bytes, bytes + m_size);
}

} // namespace Quorvant
