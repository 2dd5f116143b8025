#pragma once
// The configuration the system uses when none is chosen: an expert library item id and a
// configuration id, stored as the single row of expLib_dflParamConfig. The default
// constructor gives both ids -1 ("none"). It is not cloned: Clone gives an empty pointer.
#include "basedata/QvData.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class DefaultParamConfig : public QvData {
public:
    DefaultParamConfig() = default;
    DefaultParamConfig(int64_t itemID, int64_t configID) : m_itemID(itemID), m_configID(configID) {}
    DefaultParamConfig(const DefaultParamConfig& other) = default;
    DefaultParamConfig& operator=(const DefaultParamConfig& other) = default;
    ~DefaultParamConfig() override = default;

    void SetExpLibItemID(int64_t id) { m_itemID = id; }
    int64_t GetExpLibItemID() const { return m_itemID; }
    void SetParamConfigID(int64_t id) { m_configID = id; }
    int64_t GetParamConfigID() const { return m_configID; }

private:
    int64_t m_itemID = -1;
    int64_t m_configID = -1;
};

using DefaultParamConfigPtr = boost::shared_ptr<DefaultParamConfig>;

} // namespace Quorvant
