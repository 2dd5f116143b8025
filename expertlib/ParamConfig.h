#pragma once
// A named parameter configuration of an expert library item; its parent id is the item's id.
// This is the part of the configuration that the item, the tree and the dialogs need: its
// identity and its name. Copies keep the identity; Clone gives a new id and parent id -1.
#include "basedata/QvData.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class ParamConfig : public QvData {
public:
    ParamConfig() = default;
    explicit ParamConfig(const std::string& name) : m_name(name) {}
    ParamConfig(const ParamConfig& other) = default;
    ParamConfig& operator=(const ParamConfig& other) = default;
    ~ParamConfig() override = default;

    // Plain setter: the modified flag is left as it is.
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }

    // A new configuration (new id, parent id -1, modified) with the same name.
    IDataPtr Clone() const override;

private:
    std::string m_name;
};

using ParamConfigPtr = boost::shared_ptr<ParamConfig>;

} // namespace Quorvant
