/*
 * Opens a connection to each library per scope and stacks the scopes of a thread: each new one
 * covers the one before, and its destructor uncovers that again, so scopes must end in reverse
 * order.
 */
#include "cutsequence/MachineParamScope.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"

namespace Quorvant {

namespace {
thread_local MachineParamScope* t_current = nullptr;

boost::shared_ptr<DBConnect> Open(std::filesystem::path const& file)
{
    try {
        return DataBaseMgr::ConnectDB(file);
    } catch (std::exception const&) {
        return boost::shared_ptr<DBConnect>(); // no library: the lookups fall back to the sheet
    }
}
} // namespace

MachineParamScope::MachineParamScope()
    : m_exp(Open(QvFileHelper::GetExpLibDBPath())), m_mac(Open(QvFileHelper::GetMacLibDBPath())), m_outer(t_current)
{
    t_current = this;
}

MachineParamScope::~MachineParamScope()
{
    t_current = m_outer;
}

MachineParamScope* MachineParamScope::Current()
{
    return t_current;
}

// An empty outer optional means not looked up yet; an empty inner one is a kept failure.
std::optional<std::optional<Rect2D>> MachineParamScope::Find(int64_t configID) const
{
    auto const it = m_rects.find(configID);
    if (it == m_rects.end())
        return std::nullopt;
    return it->second;
}

} // namespace Quorvant
