#pragma once
// The value that a parameter configuration gives one NC configuration type of its machine.
// The type's basic data type decides the value's kind: string VT_BSTR, integer VT_I4,
// boolean VT_BOOL (1 or 0), float VT_R8. Copies keep the identity and share the type; Clone
// gives a new id with the same type object and value.
//
// Texts: the stored form (GetStrValue(0), read back by SetNCConfigVal(text, 0)) is the text,
// "%d", "%f" (six decimals) or "1"/"0"; the shown form (flag 1) differs for booleans only,
// the translated "Yes" (10550) or "No" (10551). Numbers are read and written in the "C"
// locale.
#include "basedata/QvData.h"
#include "machinelib/NCConfigType.h"
#include "utility/Variant.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class NCConfigVal : public QvData {
public:
    // No type and an empty value; a value is given its type before it is read.
    NCConfigVal() = default;
    NCConfigVal(const NCConfigVal& other) = default;
    NCConfigVal& operator=(const NCConfigVal& other) = default;
    ~NCConfigVal() override = default;

    // Sets the type and resets the value to the type's empty value: "", 0, false or 0.0
    // (no value without a type).
    void SetNCConfigType(NCConfigTypePtr type);
    // Sets the type and keeps the value.
    void SetNCConfigTypeEx(NCConfigTypePtr type) { m_type = std::move(type); }
    NCConfigTypePtr GetNCConfigType() const { return m_type; }

    // Stores the value as given.
    void SetNCConfigVal(const Variant& value) { m_value = value; }
    const Variant& GetNCConfigVal() const { return m_value; }
    // Reads the text by the type's data type: a string is the text; an integer the leading
    // integer of the text (0 without one); a float the leading decimal number; a boolean,
    // with fromDisplay set, is true exactly when the text equals the translated "Yes" (letter
    // case counts), else the leading integer is read and any non-zero value is true. Without
    // a type the text is kept as a string.
    void SetNCConfigVal(const std::string& text, int fromDisplay);
    // The stored (forDisplay 0) or the shown form of the value, as above.
    std::string GetStrValue(int forDisplay) const;

    IDataPtr Clone() const override;

private:
    tagBasicDataType DataType() const { return m_type ? m_type->GetNCConfigDataType() : BDT_STRING; }

    NCConfigTypePtr m_type;
    Variant m_value;
};

using NCConfigValPtr = boost::shared_ptr<NCConfigVal>;

} // namespace Quorvant
