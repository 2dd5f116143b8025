#pragma once
// What the start-cut panel shows, decided by its presenter: groups of items with their
// values, options, enabled states and red marks. Names are translated texts; ids are the
// string ids that name the items (and address the lead values).
#include <string>
#include <vector>

namespace Quorvant {

struct StartCutPropertyItem {
    enum class Kind { Number, Choice };
    int id = 0;
    std::string name;
    Kind kind = Kind::Number;
    double value = 0.0;               // Number: shown with `decimals`
    int decimals = 4;
    std::string text;                 // Choice: the option shown
    std::vector<std::string> options; // Choice
    bool enabled = true;
    bool readOnly = false; // shown, never editable (the start point)
    bool red = false;
    bool registered = false; // an edit of it is acted on
};

struct StartCutPropertyGroup {
    int id = 0; // 13142, 13143 (lead-in) or 13144 (lead-out)
    std::string caption;
    std::vector<StartCutPropertyItem> items;

    StartCutPropertyItem const* Find(int itemId) const
    {
        for (StartCutPropertyItem const& item : items)
            if (item.id == itemId)
                return &item;
        return nullptr;
    }
};

struct StartCutPropertyPage {
    std::vector<StartCutPropertyGroup> groups;

    StartCutPropertyGroup const* Find(int groupId) const
    {
        for (StartCutPropertyGroup const& group : groups)
            if (group.id == groupId)
                return &group;
        return nullptr;
    }
};

// The window side of the start-cut panel, as the presenter sees it.
class IStartCutPropertyView {
public:
    virtual ~IStartCutPropertyView() = default;
    // Replaces the grid's content with the page and shows the pane if it is hidden.
    virtual void ShowPage(StartCutPropertyPage const& page) = 0;
    // Redraws the view the panel works for.
    virtual void RefreshRelativeView() = 0;
};

} // namespace Quorvant
