#pragma once
// The string ids of the template commands' names.

namespace Quorvant::RptCmdNames {

constexpr int DrawEntity = 17290;
constexpr int MoveEntity = 17291;
constexpr int ResizeEntity = 17292;
constexpr int PasteEntity = 17293;
constexpr int DeleteEntity = 17294;
constexpr int CutEntity = 17295;
constexpr int GroupEntity = 17296;
constexpr int UnGroupEntity = 17297;
constexpr int EditEntityProp = 17298;

} // namespace Quorvant::RptCmdNames
