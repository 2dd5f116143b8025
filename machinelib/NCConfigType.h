#pragma once
// An NC configuration type of a machine: the key of one NC configuration value that a
// parameter configuration of the expert library holds, with its data type, the user's unique
// id (1000 until changed; the sheet's report figures read 1800 to 1805) and a comment.
// Copies keep the identity; Clone gives a new id.
#include "basedata/QvData.h"
#include "utility/DataHelper.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant {

class NCConfigType : public QvData {
public:
    static constexpr int DefaultUniqueID = 1000;

    // Empty name and comment, string, unique id 1000.
    NCConfigType();
    NCConfigType(const std::string& name, tagBasicDataType dataType, const std::string& comment);
    NCConfigType(const NCConfigType& other) = default;
    NCConfigType& operator=(const NCConfigType& other) = default;
    ~NCConfigType() override = default;

    void SetNCConfigName(const std::string& name) { m_name = name; }
    const std::string& GetNCConfigName() const { return m_name; }
    void SetNCConfigDataType(tagBasicDataType dataType) { m_dataType = dataType; }
    tagBasicDataType GetNCConfigDataType() const { return m_dataType; }
    void SetUniqueID(int uniqueID) { m_uniqueID = uniqueID; }
    int GetUniqueID() const { return m_uniqueID; }
    void SetComment(const std::string& comment) { m_comment = comment; }
    const std::string& GetComment() const { return m_comment; }

    // The translated text of the data type; empty for a value out of range.
    std::string GetDataTypeName() const;
    // Sets the data type whose translated text equals the text exactly; unchanged otherwise.
    void SetDataType(const std::string& text);
    static boost::shared_ptr<std::vector<std::string>> GetAllDataType();

    // A new id with the same name, data type, unique id and comment.
    IDataPtr Clone() const override;

private:
    std::string m_name;
    tagBasicDataType m_dataType = BDT_STRING;
    int m_uniqueID = DefaultUniqueID;
    std::string m_comment;
};

using NCConfigTypePtr = boost::shared_ptr<NCConfigType>;

} // namespace Quorvant
