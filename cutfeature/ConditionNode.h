#pragma once
// One machine condition of a loop tool: the data id of a condition type of the machine (not
// the type's unique number) and the value as stored text: a string as it is, an integer
// "%d", a boolean "1" or "0", a float "%.3f". A default node has type id -1 and an empty
// value. Copies keep the identity; Clone gives a new id with the same type id and value.
#include "basedata/QvData.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class ConditionNode : public QvData {
public:
    ConditionNode() = default;
    ConditionNode(int64_t condTypeID, std::string value) : m_condTypeID(condTypeID), m_value(std::move(value)) {}
    ConditionNode(const ConditionNode& other) = default;
    ConditionNode& operator=(const ConditionNode& other) = default;
    ~ConditionNode() override = default;

    IDataPtr Clone() const override;

    int64_t GetCondTypeID() const { return m_condTypeID; }
    void SetCondTypeID(int64_t condTypeID) { m_condTypeID = condTypeID; }
    const std::string& GetCondVal() const { return m_value; }
    void SetCondVal(const std::string& value) { m_value = value; }

private:
    int64_t m_condTypeID = -1;
    std::string m_value;
};

using ConditionNodePtr = boost::shared_ptr<ConditionNode>;

} // namespace Quorvant
