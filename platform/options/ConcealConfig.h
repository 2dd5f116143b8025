#pragma once
// The options that the user does not edit in the options dialog: for now the simulation
// sizes. A copy holds groups of its own.
#include "options/SimulateInfo.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace Quorvant {

class ConcealConfig {
public:
    ConcealConfig() : m_simulate(boost::make_shared<SimulateInfo>()) {}
    ConcealConfig(const ConcealConfig& other) : m_simulate(boost::make_shared<SimulateInfo>(*other.m_simulate)) {}
    ConcealConfig& operator=(const ConcealConfig& other)
    {
        if (this != &other)
            *m_simulate = *other.m_simulate;
        return *this;
    }
    ~ConcealConfig() = default;

    // Never empty.
    boost::shared_ptr<SimulateInfo> GetSimulateInfo() const { return m_simulate; }

private:
    boost::shared_ptr<SimulateInfo> m_simulate;
};

} // namespace Quorvant
