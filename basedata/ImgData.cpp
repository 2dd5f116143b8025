#include "basedata/ImgData.h"

#include <cstdlib>
#include <cstring>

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

} // namespace Quorvant
