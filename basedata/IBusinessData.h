#pragma once
// The interface of the named objects that the user keeps in libraries and databases (part,
// machine, expert library item, material, report template): a name, a comment, create and
// modify times in seconds since 1970, and the business data type.
#include "basedata/BusinessDataType.h"
#include "basedata/IData.h"

#include <cstdint>
#include <string>

namespace Quorvant {

class IBusinessData : public virtual IData {
public:
    ~IBusinessData() override = default;

    virtual BusinessDataType GetBusinessDataType() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual std::string GetName() const = 0;
    virtual void SetComment(const std::string& comment) = 0;
    virtual std::string GetComment() const = 0;
    virtual void SetCreateTime(int64_t seconds) = 0;
    virtual int64_t GetCreateTime() const = 0;
    virtual void SetModifyTime(int64_t seconds) = 0;
    virtual int64_t GetModifyTime() const = 0;

protected:
    IBusinessData() = default;
    IBusinessData(const IBusinessData&) = default;
    IBusinessData& operator=(const IBusinessData&) { return *this; }
};

using IBusinessDataPtr = boost::shared_ptr<IBusinessData>;

} // namespace Quorvant
