/*
 * Keeps one process-wide visualizer pointer; the release store in Install pairs with the acquire
 * load in Installed, so a thread that reads the pointer also sees the object set up before it.
 */
#include "geometrybase/IGeomVisualizer.h"

#include <atomic>

namespace Quorvant {

namespace {

std::atomic<IGeomVisualizer*> g_visualizer{nullptr};

} // namespace

void IGeomVisualizer::Install(IGeomVisualizer* visualizer)
{
    g_visualizer.store(visualizer, std::memory_order_release);
}

IGeomVisualizer* IGeomVisualizer::Installed()
{
    return g_visualizer.load(std::memory_order_acquire);
}

std::unique_ptr<IGeomScene> IGeomVisualizer::Scene(std::string const& title)
{
    IGeomVisualizer* v = Installed();
    return v ? v->CreateScene(title) : nullptr;
}

} // namespace Quorvant
