#include "geometryfeature/editor/ViewportKeys.h"

#include <boost/weak_ptr.hpp>

#include <map>

namespace Quorvant {
namespace {

// Keyed by the viewport's address; the weak pointer tells a viewport that went (and a new
// one at the same address) from the registered one.
struct Entry {
    boost::weak_ptr<GlViewPort> viewPort;
    ViewKey key = ViewKeys::kNone;
};

std::map<const GlViewPort*, Entry>& Table()
{
    static std::map<const GlViewPort*, Entry> table;
    return table;
}

} // namespace

void ViewportKeys::Register(const boost::shared_ptr<GlViewPort>& viewPort, ViewKey key)
{
    if (!viewPort)
        return;
    auto& table = Table();
    for (auto it = table.begin(); it != table.end();) // drop what has gone
        it = it->second.viewPort.expired() ? table.erase(it) : std::next(it);
    table[viewPort.get()] = Entry{viewPort, key};
}

void ViewportKeys::Unregister(const boost::shared_ptr<GlViewPort>& viewPort)
{
    if (viewPort)
        Table().erase(viewPort.get());
}

ViewKey ViewportKeys::KeyOf(const boost::shared_ptr<GlViewPort>& viewPort)
{
    if (!viewPort)
        return ViewKeys::kNone;
    const auto& table = Table();
    const auto it = table.find(viewPort.get());
    if (it == table.end() || it->second.viewPort.lock() != viewPort)
        return ViewKeys::kNone;
    return it->second.key;
}

} // namespace Quorvant
