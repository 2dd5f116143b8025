#pragma once
// A named parameter configuration of an expert library item; its parent id is the item's id.
// It holds one rule item of each kind (the configuration is its own item list). Copies keep
// the identity and share the items; Clone gives a new configuration (new id, parent id -1)
// with clones of every item, each parented to the new configuration.
#include "basedata/QvData.h"
#include "expertlib/ParamConfigItemList.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class ParamConfig : public ParamConfigItemList, public QvData {
public:
    ParamConfig() = default;
    explicit ParamConfig(const std::string& name) : m_name(name) {}
    ParamConfig(const ParamConfig& other) = default;
    ParamConfig& operator=(const ParamConfig& other) = default;
    ~ParamConfig() override = default;

    // Plain setter: the modified flag is left as it is.
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }

    // A new configuration (new id, parent id -1, modified) with the same name and a clone of
    // every item in order, each with the new configuration's id as parent id.
    IDataPtr Clone() const override;

private:
    std::string m_name;
};

using ParamConfigPtr = boost::shared_ptr<ParamConfig>;

} // namespace Quorvant
