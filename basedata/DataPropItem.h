#pragma once
// One row of a property grid: the string-table ids of its group and its label, the value
// shown and edited, and how the row edits it (number with a format, fixed options, button,
// read-only). The label id is also the key by which the owner recognises the item in
// IData::UpdateProperty. A plain value: a copy owns its value and shares the options vector.
#include "utility/Variant.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant {

using PropOptions = std::vector<std::string>;
using PropOptionsPtr = boost::shared_ptr<PropOptions>;

class DataPropItem {
public:
    // Every constructor first sets the defaults: all flags 0 except can-negative 1, an empty
    // format and no options. The ids are 0 and the value empty until set.
    DataPropItem();
    explicit DataPropItem(const Variant& value);
    DataPropItem(int itemName, const Variant& value);
    DataPropItem(int categoryName, int itemName, const Variant& value);
    // A number row with the format as given.
    DataPropItem(int categoryName, int itemName, const Variant& value, const std::string& format);
    // A number row with "%.<digits>f" (4 gives "%.4f").
    DataPropItem(int categoryName, int itemName, const Variant& value, int digits);
    // A drop-down row; the value holds the index of the chosen option.
    DataPropItem(int categoryName, int itemName, const Variant& value, PropOptionsPtr options);

    int GetCategoryName() const { return m_categoryName; }
    void SetItemName(int itemName) { m_itemName = itemName; }
    int GetItemName() const { return m_itemName; }
    void SetValue(const Variant& value) { m_value = value; }
    Variant GetValue() const { return m_value; }
    const std::string& GetFormat() const { return m_format; }
    // Does not set the is-option flag: callers set it with IsOption(1).
    void SetOptions(PropOptionsPtr options) { m_options = std::move(options); }
    PropOptionsPtr GetOptions() const { return m_options; }

    // With an argument: set the flag; without: read it.
    void IsNumber(int flag) { m_isNumber = flag; }
    int IsNumber() const { return m_isNumber; }
    void CanNegative(int flag) { m_canNegative = flag; }
    int CanNegative() const { return m_canNegative; }
    void IsOption(int flag) { m_isOption = flag; }
    int IsOption() const { return m_isOption; }
    void HasButton(int flag) { m_hasButton = flag; }
    int HasButton() const { return m_hasButton; }
    void IsReadOnly(int flag) { m_readOnly = flag; }
    int IsReadOnly() const { return m_readOnly; }

private:
    void CommonConstruct();

    int m_categoryName = 0;
    int m_itemName = 0;
    Variant m_value;
    int m_isNumber = 0;
    std::string m_format;
    int m_canNegative = 1;
    int m_isOption = 0;
    PropOptionsPtr m_options;
    int m_hasButton = 0;
    int m_readOnly = 0;
};

} // namespace Quorvant
