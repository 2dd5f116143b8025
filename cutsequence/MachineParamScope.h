#pragma once
// The machine area of each parameter configuration read once for a sequencing run. While a
// scope lives on a thread, the avoidance lookups of that thread read the libraries through the
// scope's own connections (a connection serves one thread at a time) and keep each answer; a
// configuration whose machine cannot be read is warned about once. Outside a scope every lookup
// reads the libraries through the database manager's connections.
#include "dbwrapper/DBConnect.h"
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace Quorvant {

class MachineParamScope {
public:
    MachineParamScope();
    MachineParamScope(MachineParamScope const&) = delete;
    MachineParamScope& operator=(MachineParamScope const&) = delete;
    ~MachineParamScope();

    // The innermost scope of this thread, or null.
    static MachineParamScope* Current();

    boost::shared_ptr<DBConnect> ExpLib() const { return m_exp; }
    boost::shared_ptr<DBConnect> MacLib() const { return m_mac; }
    // The kept answer for the configuration, if it was looked up in this scope.
    std::optional<std::optional<Rect2D>> Find(int64_t configID) const;
    void Keep(int64_t configID, std::optional<Rect2D> const& rect) { m_rects[configID] = rect; }
    // True the first time for a configuration.
    bool FirstWarning(int64_t configID) { return m_warned.insert(configID).second; }
    // How many configurations were read from the libraries in this scope.
    int Loads() const { return static_cast<int>(m_rects.size()); }

private:
    boost::shared_ptr<DBConnect> m_exp;
    boost::shared_ptr<DBConnect> m_mac;
    std::map<int64_t, std::optional<Rect2D>> m_rects;
    std::set<int64_t> m_warned;
    MachineParamScope* m_outer;
};

} // namespace Quorvant
