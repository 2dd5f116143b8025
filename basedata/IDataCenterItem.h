#pragma once
// An item of the data-center tree: a folder (FolderNode) or a data item naming a stored part
// or task (DataItem). The item's own id is its IData id; its parent id is the id of the
// folder that holds it (-1 for none). Paths in the tree are data, not file paths: folder
// names joined with "\".
#include "basedata/IData.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class IDataCenterItem : public virtual IData {
public:
    ~IDataCenterItem() override = default;

    virtual std::string GetName() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void SetComment(const std::string& comment) = 0;
    virtual std::string GetComment() const = 0;
    // 1 for a folder, 0 for a data item.
    virtual int IsFolder() const = 0;
    // The path of the folder that holds the item; empty when not set.
    virtual std::string GetItemPath() const = 0;
    virtual void SetItemPath(const std::string& path) = 0;
    // The item path, "\" and the name.
    virtual std::string GetFullPath() const = 0;
    // Seconds since 1970-01-01.
    virtual void SetCreateTime(int64_t seconds) = 0;
    virtual int64_t GetCreateTime() const = 0;
    virtual void SetModifyTime(int64_t seconds) = 0;
    virtual int64_t GetModifyTime() const = 0;

protected:
    IDataCenterItem() = default;
    IDataCenterItem(const IDataCenterItem&) = default;
    IDataCenterItem& operator=(const IDataCenterItem&) { return *this; }
};

using IDataCenterItemPtr = boost::shared_ptr<IDataCenterItem>;

} // namespace Quorvant
