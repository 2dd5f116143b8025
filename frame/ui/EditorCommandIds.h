#pragma once
// The menu ids under which the ribbon, the menus and the keys start an editor's action. The
// editors number their actions each from their own table (the geometry editor's drawing and
// editing actions, the cut-feature editor's, the sheet layout editor's creation table and the
// sequence editor's registry), and those numbers overlap; each editor's actions therefore get a
// range of their own: the menu id is the range's base plus the action's id. A view that hosts
// an editor receives these menu events (the document manager routes them to the active view)
// and starts the action the id names.
#include <optional>

namespace Quorvant {

enum class EditorKind { Geometry = 0, CutFeature = 1, Layout = 2, Sequence = 3 };

class EditorCommandIds {
public:
    EditorCommandIds() = delete;

    static constexpr int kFirst = 40000;
    static constexpr int kRangeSize = 1000;
    static constexpr int kLast = kFirst + 4 * kRangeSize - 1;

    // The menu id of an editor's action (action ids 0 to 999).
    static constexpr int MenuId(EditorKind editor, int actionId)
    {
        return kFirst + static_cast<int>(editor) * kRangeSize + actionId;
    }

    static constexpr bool IsEditorCommand(int menuId) { return menuId >= kFirst && menuId <= kLast; }

    // The editor and action that a menu id names; none outside the editors' ranges.
    static constexpr std::optional<EditorKind> Editor(int menuId)
    {
        if (!IsEditorCommand(menuId))
            return std::nullopt;
        return static_cast<EditorKind>((menuId - kFirst) / kRangeSize);
    }
    static constexpr int ActionId(int menuId) { return (menuId - kFirst) % kRangeSize; }
};

} // namespace Quorvant
