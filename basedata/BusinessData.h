#pragma once
// The base of the business classes: QvData with a name, a comment and create and modify
// times (empty and 0 at construction). It has no GetBusinessDataType, so each concrete class
// names its own type. The setters are plain: they leave the modified flag and the stamp to
// the caller (SetModified(1)). Copies keep the identity, as every QvData.
#include "basedata/IBusinessData.h"
#include "basedata/QvData.h"

namespace Quorvant {

class BusinessData : public QvData, public virtual IBusinessData {
public:
    BusinessData() = default;
    BusinessData(const BusinessData& other) = default;
    BusinessData& operator=(const BusinessData& other) = default;
    ~BusinessData() override = default;

    void SetName(const std::string& name) override { m_name = name; }
    std::string GetName() const override { return m_name; }
    void SetComment(const std::string& comment) override { m_comment = comment; }
    std::string GetComment() const override { return m_comment; }
    void SetCreateTime(int64_t seconds) override { m_createTime = seconds; }
    int64_t GetCreateTime() const override { return m_createTime; }
    void SetModifyTime(int64_t seconds) override { m_modifyTime = seconds; }
    int64_t GetModifyTime() const override { return m_modifyTime; }

private:
    std::string m_name;
    std::string m_comment;
    int64_t m_createTime = 0;
    int64_t m_modifyTime = 0;
};

} // namespace Quorvant
