#pragma once
// The value of one extended property of a part: its type (shared) and the value, VT_BSTR
// for text, VT_I4 for an integer, VT_BOOL (1 yes, 0 no) for yes/no, VT_R8 for a real. Copies
// keep the identity, share the type and own their value.
#include "basedata/ExtPropType.h"
#include "basedata/QvData.h"

namespace Quorvant {

class ExtPropVal : public QvData {
public:
    ExtPropVal() = default;
    ExtPropVal(ExtPropTypePtr type, const Variant& value) : m_type(std::move(type)), m_value(value) {}
    ExtPropVal(const ExtPropVal& other) = default;
    ExtPropVal& operator=(const ExtPropVal& other) = default;
    ~ExtPropVal() override = default;

    void SetExtPropType(ExtPropTypePtr type) { m_type = std::move(type); }
    ExtPropTypePtr GetExtPropType() const { return m_type; }
    void SetVal(const Variant& value) { m_value = value; }
    Variant GetVal() const { return m_value; }

    // Sets the value from UTF-8 text by the type (set first): text as it is; an integer or a
    // real by the prefix rules of atoi/atof in the "C" locale ("12abc" is 12, "abc" 0). A
    // yes/no is 1 when asText is set and the text is the translated "Yes" exactly (letter
    // case counts), else 0; without asText it is the integer read, kept to 16 bits. Without a
    // type, or with a type outside the four, nothing is set.
    void SetVal(const std::string& text, int asText);
    // The value as text: the text; "%d"; "1"/"0", or the translated "Yes"/"No" with asText;
    // "%f" in the "C" locale (2.5 gives "2.500000"). Empty without a known type. Storage uses
    // asText 0, labels and dialogs asText 1.
    std::string GetStrValue(int asText) const;

    // A new value (new id) with a new type equal in name and data type, and the same value.
    IDataPtr Clone() const override;

private:
    ExtPropTypePtr m_type;
    Variant m_value;
};

using ExtPropValPtr = boost::shared_ptr<ExtPropVal>;

} // namespace Quorvant
