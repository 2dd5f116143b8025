#pragma once
// The fields every data-center item has: name, comment, item path, create and modify times.
// The data bases are virtual, so the most derived class constructs the QvData identity.
#include "basedata/IDataCenterItem.h"
#include "basedata/QvData.h"

namespace Quorvant {

class DataCenterItemBase : public virtual IDataCenterItem, public virtual QvData {
public:
    // Empty texts and times 0; a new identity.
    DataCenterItemBase() = default;
    // Copies keep the identity.
    DataCenterItemBase(const DataCenterItemBase& other) = default;
    DataCenterItemBase& operator=(const DataCenterItemBase& other) = default;
    ~DataCenterItemBase() override = default;

    std::string GetName() const override { return m_name; }
    void SetName(const std::string& name) override { m_name = name; }
    void SetComment(const std::string& comment) override { m_comment = comment; }
    std::string GetComment() const override { return m_comment; }
    std::string GetItemPath() const override { return m_itemPath; }
    void SetItemPath(const std::string& path) override { m_itemPath = path; }
    std::string GetFullPath() const override { return m_itemPath + "\\" + m_name; }
    void SetCreateTime(int64_t seconds) override { m_createTime = seconds; }
    int64_t GetCreateTime() const override { return m_createTime; }
    void SetModifyTime(int64_t seconds) override { m_modifyTime = seconds; }
    int64_t GetModifyTime() const override { return m_modifyTime; }

private:
    std::string m_name;
    std::string m_comment;
    std::string m_itemPath;
    int64_t m_createTime = 0;
    int64_t m_modifyTime = 0;
};

} // namespace Quorvant
