/*
 * Finds, removes and filters the layer and colour entries of the drawing map. Three templates do
 * the work for both entry kinds; the public methods supply the vector and the key or tool to
 * match. Searches run linearly in map order, so among duplicate keys the earliest entry wins.
 */
#include "expertlib/DxfLayerToolMap.h"

#include <algorithm>

namespace Quorvant {

namespace {

template <class Entry, class Match>
Entry* FirstOf(std::vector<Entry>& entries, Match&& match)
{
    auto it = std::find_if(entries.begin(), entries.end(), match);
    return it == entries.end() ? nullptr : &*it;
}

// Later entries with the same key stay: with layers A, B, A, deleting A leaves B, A, and the next
// lookup of A finds what was the third entry. No match leaves the vector unchanged.
template <class Entry, class Match>
void EraseFirst(std::vector<Entry>& entries, Match&& match)
{
    auto it = std::find_if(entries.begin(), entries.end(), match);
    if (it != entries.end())
        entries.erase(it);
}

template <class Entry>
std::vector<Entry> ByTool(const std::vector<Entry>& entries, const ToolInstancePtr& tool)
{
    std::vector<Entry> found;
    // A null tool gives an empty result; it does not select the entries without a tool.
    if (!tool)
        return found;
    // Tools are compared by id, not by pointer, so a different object with the same id matches
    // too.
    for (const Entry& entry : entries)
        if (entry.tool && entry.tool->GetID() == tool->GetID())
            found.push_back(entry);
    return found;
}

} // namespace

void DxfLayerToolMap::DeleteLayerMapInfo(const std::string& layer)
{
    EraseFirst(m_layers, [&](const LayerMapInfo& e) { return e.layerName == layer; });
}

void DxfLayerToolMap::DeleteColorMapInfo(int colour)
{
    EraseFirst(m_colours, [&](const ColorMapInfo& e) { return e.colorIndex == colour; });
}

LayerMapInfo* DxfLayerToolMap::GetLayerMapInfo(const std::string& layer)
{
    return FirstOf(m_layers, [&](const LayerMapInfo& e) { return e.layerName == layer; });
}

ColorMapInfo* DxfLayerToolMap::GetColorMapInfo(int colour)
{
    return FirstOf(m_colours, [&](const ColorMapInfo& e) { return e.colorIndex == colour; });
}

std::vector<LayerMapInfo> DxfLayerToolMap::GetLayerMapInfos_byTool(const ToolInstancePtr& tool) const
{
    return ByTool(m_layers, tool);
}

std::vector<ColorMapInfo> DxfLayerToolMap::GetColorMapInfos_byTool(const ToolInstancePtr& tool) const
{
    return ByTool(m_colours, tool);
}

} // namespace Quorvant
