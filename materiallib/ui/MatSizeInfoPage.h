#pragma once
// The page of a sheet size (child template 30121): name (1182) and comment (1176), the
// disabled remnant list (1129, "Yes" and "No"), width (768) and height (769) with four
// decimals, the total count (1183) and the read-only consumed count (1107, total - available),
// the preview (1114: the border solid, the unusable regions dashed) and the button
// "CCW Rotate 90 Degree" (1085). The page edits the shown size itself and marks it modified;
// it has no flag of its own and never writes to the database.
//
// Leaving an edit (or CommitEdits, which the host calls before it asks whether to save) takes
// it, while a size is shown: a changed name or comment; a width or height that differs by more
// than 0.0001 (the preview is not redrawn); a total count, as a whole number, that is refused
// below the consumed count (message 17616, the old total shown again) and otherwise sets the
// total and the available count (new total - the consumed count shown).
#include "materiallib/IMaterialSize.h"
#include "materiallib/ui/MatLibPage.h"

class wxComboBox;

namespace Quorvant {

class LineArc2DStaticControl;

class MatSizeInfoPage : public MatLibPage {
public:
    static constexpr int TemplateID = 30121;
    static constexpr int NameID = 1182;
    static constexpr int CommentID = 1176;
    static constexpr int RemnantID = 1129;
    static constexpr int WidthID = 768;
    static constexpr int HeightID = 769;
    static constexpr int TotalID = 1183;
    static constexpr int ConsumedID = 1107;
    static constexpr int PreviewID = 1114;
    static constexpr int RotateID = 1085;

    MatSizeInfoPage() = default;
    ~MatSizeInfoPage() override;

    bool Create(wxWindow* parent);
    bool OnInitDialog() override;

    // Keeps the size (shared) and shows it.
    void DisplayMatSize(const IMaterialSizePtr& size);
    // The shown size with the edits applied.
    IMaterialSizePtr GetMatSize() const { return m_size; }
    void CommitEdits();
    // What the rotate button does: a quarter turn, the size marked and shown again.
    void RotateSize();

    LineArc2DStaticControl* GetPreview() const { return m_preview; }

private:
    void CommitName();
    void CommitComment();
    void CommitWidth();
    void CommitHeight();
    void CommitTotal();
    void DrawPreview();
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);

    IMaterialSizePtr m_size;
    wxComboBox* m_remnant = nullptr;
    QvNumberEditBox* m_width = nullptr;
    QvNumberEditBox* m_height = nullptr;
    QvNumberEditBox* m_total = nullptr;
    QvNumberEditBox* m_consumed = nullptr;
    LineArc2DStaticControl* m_preview = nullptr;
};

} // namespace Quorvant
