#pragma once
// The values that a tool and the tool rule store. Every tool the system creates has kind 0;
// other stored kinds pass through loading, copying and saving unchanged.
namespace Quorvant {

enum TOOL_TYPE : int { TOOL_TYPE_DEFAULT = 0 };

// The cut offset setting of a tool: on the contour ("Cut On", 15145) or automatic ("Auto",
// 15146).
enum CutOffsetType : int { CUT_OFFSET_CUT_ON = 0, CUT_OFFSET_AUTO = 1 };

// Which drawing map of the tool rule is in force: none, by layer name or by colour index.
enum DxfLayerToolMapType : int { DXF_MAP_NONE = 0, DXF_MAP_BY_LAYER = 1, DXF_MAP_BY_COLOR = 2 };

} // namespace Quorvant
