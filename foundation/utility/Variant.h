#pragma once
// A tagged value as the database layer and property items carry it: empty, 32-bit or 64-bit
// integer, real, text (UTF-8), 16-bit boolean or a byte array. The tags keep the numeric
// codes of the automation value type, so stored and compared codes stay meaningful.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Quorvant {

using VARTYPE = unsigned short;

inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_UI1 = 17;
inline constexpr VARTYPE VT_I8 = 20;
inline constexpr VARTYPE VT_ARRAY = 0x2000;
// A byte array: VT_ARRAY | VT_UI1, 8209.
inline constexpr VARTYPE VT_BYTES = VT_ARRAY | VT_UI1;

using ByteArray = std::vector<unsigned char>;

// Value semantics: a copy owns its own text or bytes.
//
// Numeric getters convert between I4, I8, R8 and BOOL (a real becomes an integer by
// truncation toward zero, saturated at the target's range; NaN gives 0). A numeric getter
// on an empty value, a text or a byte array gives 0; a text or bytes getter on anything
// but its own kind gives an empty value. The bits of one kind are never read as another.
class Variant {
public:
    Variant() = default;
    Variant(int32_t v) : m_value(v) {}
    Variant(int64_t v) : m_value(v) {}
    Variant(long long v) : m_value(static_cast<int64_t>(v)) {}
    Variant(double v) : m_value(v) {}
    Variant(std::string v) : m_value(std::move(v)) {}
    Variant(std::string_view v) : m_value(std::string(v)) {}
    Variant(const char* v) : m_value(std::string(v ? v : "")) {}
    Variant(ByteArray v) : m_value(std::move(v)) {}
    // A bool would silently become VT_I4; say FromBool.
    Variant(bool) = delete;

    // VT_BOOL holds a 16-bit value as given: 1 stays 1 (it is not widened to -1).
    static Variant FromBool(int16_t v);

    VARTYPE vt() const;
    bool IsEmpty() const { return vt() == VT_EMPTY; }
    void Clear() { m_value = std::monostate{}; }
    // Sets a text or a byte array, reusing the storage of a value of the same kind (a reader
    // that refills one value row after row allocates only when a value outgrows the last).
    void AssignText(const char* text, size_t size);
    void AssignBytes(const unsigned char* data, size_t size);

    int32_t ToInt32() const;
    int64_t ToInt64() const;
    double ToDouble() const;
    // The raw 16-bit value of a VT_BOOL; other numeric kinds convert as ToInt32 does,
    // saturated at the 16-bit range.
    int16_t ToBoolValue() const;
    // Whether a numeric value is non-zero; false for empty, text and bytes.
    bool ToBool() const;
    const std::string& ToText() const;
    const ByteArray& ToBytes() const;

    bool operator==(const Variant& other) const;

private:
    struct Bool16 {
        int16_t value;
        bool operator==(const Bool16&) const = default;
    };
    std::variant<std::monostate, int32_t, int64_t, double, std::string, Bool16, ByteArray> m_value;
};

} // namespace Quorvant
