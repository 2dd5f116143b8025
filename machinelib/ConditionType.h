#pragma once
// A cutting-condition type of a machine: the name of a condition whose value every tool
// carries, its category (cut, do-pierce, un-pierce), the data type of the value, the user's
// unique id (1000 until changed; other subsystems look values up by it, nothing keeps it
// distinct) and a comment. Copies keep the identity; Clone gives a new id.
#include "basedata/QvData.h"
#include "machinelib/CondCategoryType.h"
#include "utility/DataHelper.h"
#include "utility/Variant.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant {

class ConditionType : public QvData {
public:
    static constexpr int DefaultUniqueID = 1000;

    // Empty name and comment, cut condition, string, unique id 1000.
    ConditionType();
    ConditionType(const std::string& name, tagCondCategoryType category, tagBasicDataType dataType,
                  const std::string& comment);
    ConditionType(const ConditionType& other) = default;
    ConditionType& operator=(const ConditionType& other) = default;
    ~ConditionType() override = default;

    void SetCondName(const std::string& name) { m_name = name; }
    const std::string& GetCondName() const { return m_name; }
    void SetCondCategoryType(tagCondCategoryType category) { m_category = category; }
    tagCondCategoryType GetCondCategoryType() const { return m_category; }
    void SetCondDataType(tagBasicDataType dataType) { m_dataType = dataType; }
    tagBasicDataType GetCondDataType() const { return m_dataType; }
    void SetUniqueID(int uniqueID) { m_uniqueID = uniqueID; }
    int GetUniqueID() const { return m_uniqueID; }
    void SetCondComment(const std::string& comment) { m_comment = comment; }
    const std::string& GetCondComment() const { return m_comment; }

    // Translated texts of the category and the data type; empty for a value out of range.
    std::string GetCateName() const;
    std::string GetDataTypeName() const;
    // Set the value whose translated text equals the text exactly; unchanged when none does.
    void SetCondCategory(const std::string& text);
    void SetCondDataType(const std::string& text);

    // Empty VT_BSTR, VT_I4 0, VT_BOOL 1 or VT_R8 0.0 by the data type; empty for another type.
    Variant GetDefaultVal() const;

    static boost::shared_ptr<std::vector<std::string>> GetAllCategoryType();
    static boost::shared_ptr<std::vector<std::string>> GetAllDataType();

    // A new id with the same name, category, data type, unique id and comment.
    IDataPtr Clone() const override;

    // The default value of a data type (shared with the NC configuration types).
    static Variant DefaultValueOf(tagBasicDataType dataType);

private:
    std::string m_name;
    tagCondCategoryType m_category = COND_CATEGORY_CUT;
    tagBasicDataType m_dataType = BDT_STRING;
    int m_uniqueID = DefaultUniqueID;
    std::string m_comment;
};

using ConditionTypePtr = boost::shared_ptr<ConditionType>;

} // namespace Quorvant
