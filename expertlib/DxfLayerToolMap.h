#pragma once
// The drawing map of the tool rule: layer-name entries and colour-index entries, each naming
// a tool of the rule's tool list. No data object and no id. A new map is empty; copies copy
// both vectors (the entries share their tools).
#include "expertlib/ToolInstance.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant {

struct LayerMapInfo {
    std::string layerName;
    ToolInstancePtr tool;
};

struct ColorMapInfo {
    int colorIndex = 0;
    ToolInstancePtr tool;
};

class DxfLayerToolMap {
public:
    // Copies of the vectors, in and out.
    std::vector<LayerMapInfo> GetLayerMapInfoList() const { return m_layers; }
    void SetLayerMapInfoList(std::vector<LayerMapInfo> entries) { m_layers = std::move(entries); }
    std::vector<ColorMapInfo> GetColorMapInfoList() const { return m_colours; }
    void SetColorMapInfoList(std::vector<ColorMapInfo> entries) { m_colours = std::move(entries); }

    // Append, with no check for an entry of the same layer or colour.
    void AddLayerMapInfo(const LayerMapInfo& entry) { m_layers.push_back(entry); }
    void AddColorMapInfo(const ColorMapInfo& entry) { m_colours.push_back(entry); }
    // Remove the first entry of exactly that layer name (letter case counts) or colour.
    void DeleteLayerMapInfo(const std::string& layer);
    void DeleteColorMapInfo(int colour);
    // The first entry of exactly that layer name or colour, or null; valid until the map
    // changes, and edits through it change the map.
    LayerMapInfo* GetLayerMapInfo(const std::string& layer);
    ColorMapInfo* GetColorMapInfo(int colour);
    // Copies of the entries whose tool has the id of the given tool, in map order.
    std::vector<LayerMapInfo> GetLayerMapInfos_byTool(const ToolInstancePtr& tool) const;
    std::vector<ColorMapInfo> GetColorMapInfos_byTool(const ToolInstancePtr& tool) const;

private:
    std::vector<LayerMapInfo> m_layers;
    std::vector<ColorMapInfo> m_colours;
};

using DxfLayerToolMapPtr = boost::shared_ptr<DxfLayerToolMap>;

} // namespace Quorvant
