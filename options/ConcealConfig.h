#pragma once
// The options that the user does not edit in the options dialog: the simulation
// sizes and the debugging views. A copy holds groups of its own.
#include "options/DebugUIInfo.h"
#include "options/SimulateInfo.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace Quorvant {

class ConcealConfig {
public:
    ConcealConfig() : m_simulate(boost::make_shared<SimulateInfo>()), m_debugUI(boost::make_shared<DebugUIInfo>()) {}
    ConcealConfig(const ConcealConfig& other)
        : m_simulate(boost::make_shared<SimulateInfo>(*other.m_simulate)),
          m_debugUI(boost::make_shared<DebugUIInfo>(*other.m_debugUI))
    {
    }
    ConcealConfig& operator=(const ConcealConfig& other)
    {
        if (this != &other)
        {
            *m_simulate = *other.m_simulate;
            *m_debugUI = *other.m_debugUI;
        }
        return *this;
    }
    ~ConcealConfig() = default;

    // Never empty.
    boost::shared_ptr<SimulateInfo> GetSimulateInfo() const { return m_simulate; }
    // Never empty.
    boost::shared_ptr<DebugUIInfo> GetDebugUIInfo() const { return m_debugUI; }

private:
    boost::shared_ptr<SimulateInfo> m_simulate;
    boost::shared_ptr<DebugUIInfo> m_debugUI;
};

} // namespace Quorvant
