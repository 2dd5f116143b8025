#pragma once
// How the controls of a built dialog follow its size. A control is anchored by two points,
// one for its top-left and one for its bottom-right corner, each given as the share (0 to
// 100 per cent) of the window's growth that the corner follows. Where the two anchors differ
// along an axis the control grows along it; where they are equal it keeps its size, and
// across its column it is aligned by the anchor (centre or right; an anchor at the left or top
// leaves it where the template's layout placed it). The dialog builder
// puts every control in a sizer item of its own; anchoring sets that item's and its
// columns' growth, so the window's sizers do the arranging.
#include <wx/string.h>

#include <memory>

class wxWindow;

namespace Quorvant {

struct Anchor {
    int x = 0; // per cent of the horizontal growth
    int y = 0; // per cent of the vertical growth
};

inline constexpr Anchor TOP_LEFT{0, 0};
inline constexpr Anchor TOP_CENTER{50, 0};
inline constexpr Anchor TOP_RIGHT{100, 0};
inline constexpr Anchor MIDDLE_LEFT{0, 50};
inline constexpr Anchor MIDDLE_CENTER{50, 50};
inline constexpr Anchor MIDDLE_RIGHT{100, 50};
inline constexpr Anchor BOTTOM_LEFT{0, 100};
inline constexpr Anchor BOTTOM_CENTER{50, 100};
inline constexpr Anchor BOTTOM_RIGHT{100, 100};

class ResizableLayout {
public:
    explicit ResizableLayout(wxWindow* window);
    ~ResizableLayout();

    // False when the window has no such direct child or no sizer item holds it.
    bool AddAnchor(int id, Anchor topLeft, Anchor bottomRight);
    bool AddAnchor(int id, Anchor topLeft) { return AddAnchor(id, topLeft, topLeft); }
    bool AddAnchor(wxWindow* control, Anchor topLeft, Anchor bottomRight);
    // Forgets the anchors; the sizers keep what was set.
    void RemoveAllAnchors();
    int GetAnchorCount() const { return m_anchors; }
    // Lays the window's sizers out again.
    void ArrangeLayout() const;

    // Placement kept in the program's wxConfig through wxPersistenceManager, under
    // "Persistent_Options/Dialog/<section>": position and size, and, unless rectOnly, whether
    // the window is maximized. EnableSaveRestore restores what is saved at once.
    void EnableSaveRestore(const wxString& section, bool rectOnly);
    bool IsSaveRestoreEnabled() const { return m_saving; }
    // Saves the placement when saving is on, then stops saving (the window is going).
    void SavePlacement();
    // Called when the window's size changed: lays out again and, while the window is not
    // maximized, remembers its rectangle as the one to save.
    void OnSized();

private:
    wxWindow* m_window;
    int m_anchors = 0;
    bool m_saving = false;
};

} // namespace Quorvant
