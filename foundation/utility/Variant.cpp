#include "utility/Variant.h"

#include <cmath>
#include <limits>

namespace Quorvant {

namespace {

template <typename Int>
Int SaturateDouble(double v)
{
    // NaN compares false with both bounds and would reach the cast, which is undefined for it.
    if (std::isnan(v))
        return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    // max() + 1 is a power of two and exact as a double.
    constexpr double hiExclusive = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
    if (v <= lo)
        return std::numeric_limits<Int>::min();
    // For int16_t the bound is 32768, so 32767.9 still truncates to 32767; for int64_t it is 2^63.
    if (v >= hiExclusive)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(v);
}

template <typename Int>
Int SaturateInt(int64_t v)
{
    if (v < std::numeric_limits<Int>::min())
        return std::numeric_limits<Int>::min();
    if (v > std::numeric_limits<Int>::max())
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(v);
}

// The getters return references, so an empty result needs an object that outlives the call.
const std::string kEmptyText;
const ByteArray kEmptyBytes;

} // namespace

Variant Variant::FromBool(int16_t v)
{
    Variant r;
    r.m_value = Bool16{v};
    return r;
}

VARTYPE Variant::vt() const
{
    // The tags stand in the order of m_value's alternatives; a kind added or moved there must
    // change here too.
    static constexpr VARTYPE tags[] = {VT_EMPTY, VT_I4, VT_I8, VT_R8, VT_BSTR, VT_BOOL, VT_BYTES};
    return tags[m_value.index()];
}

int64_t Variant::ToInt64() const
{
    if (auto p = std::get_if<int32_t>(&m_value))
        return *p;
    if (auto p = std::get_if<int64_t>(&m_value))
        return *p;
    if (auto p = std::get_if<double>(&m_value))
        return SaturateDouble<int64_t>(*p);
    if (auto p = std::get_if<Bool16>(&m_value))
        return p->value;
    return 0;
}

int32_t Variant::ToInt32() const
{
    if (auto p = std::get_if<double>(&m_value))
        return SaturateDouble<int32_t>(*p);
    return SaturateInt<int32_t>(ToInt64());
}

int16_t Variant::ToBoolValue() const
{
    if (auto p = std::get_if<double>(&m_value))
        return SaturateDouble<int16_t>(*p);
    return SaturateInt<int16_t>(ToInt64());
}

double Variant::ToDouble() const
{
    if (auto p = std::get_if<double>(&m_value))
        return *p;
    return static_cast<double>(ToInt64());
}

bool Variant::ToBool() const
{
    if (auto p = std::get_if<double>(&m_value))
        return *p != 0.0;
    return ToInt64() != 0;
}

void Variant::AssignText(const char* text, size_t size)
{
    if (auto p = std::get_if<std::string>(&m_value))
        p->assign(text, size);
    else
        m_value.emplace<std::string>(text, size);
}

void Variant::AssignBytes(const unsigned char* data, size_t size)
{
    if (auto p = std::get_if<ByteArray>(&m_value))
        p->assign(data, data + size);
    else
        m_value.emplace<ByteArray>(data, data + size);
}

const std::string& Variant::ToText() const
{
    if (auto p = std::get_if<std::string>(&m_value))
        return *p;
    return kEmptyText;
}

const ByteArray& Variant::ToBytes() const
{
    if (auto p = std::get_if<ByteArray>(&m_value))
        return *p;
    return kEmptyBytes;
}

bool Variant::operator==(const Variant& other) const
{
    // The kind is compared before the content, so an int32_t 1 and an int64_t 1 differ.
    return m_value == other.m_value;
}

} // namespace Quorvant
