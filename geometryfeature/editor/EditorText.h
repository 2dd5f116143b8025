#pragma once
// String-table ids of the geometry editor's prompts, its name and its one refusal.
namespace Quorvant::EditorText {

constexpr int SelectGeometry = 12480;     // "Please select geometry to edit."
constexpr int SelectOtherCorner = 12481;  // "Select another corner of the select box"
constexpr int NothingSelected = 12482;    // "No geometries are selected."
constexpr int GeometrySelected = 12484;   // "Geometries are selected."
constexpr int CannotRotateArray = 12522;  // "Cannot rotate the array pattern."

} // namespace Quorvant::EditorText
