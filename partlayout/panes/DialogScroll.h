#pragma once
// The vertical scrolling of a dialog inside a pane lower than it: the range is the dialog's
// height, the page the pane's client height, the highest position the range less
// the page. A line moves by max(5, highest / 20), a page by max(5, highest / 10) (integer
// division), never past either end; the thumb goes where it is dragged (clipped).
namespace Quorvant {

class DialogScroll {
public:
    enum Request { LineUp, LineDown, PageUp, PageDown, Thumb };

    void SetRange(int height) { m_range = height > 0 ? height : 0; Clip(); }
    // The client height; the position is kept within the new highest one.
    void SetPage(int page) { m_page = page > 0 ? page : 0; Clip(); }
    int GetRange() const { return m_range; }
    int GetPage() const { return m_page; }
    int GetPosition() const { return m_position; }
    int Highest() const { return m_range > m_page ? m_range - m_page : 0; }

    // The new position.
    int Scroll(Request request, int thumb = 0);

private:
    void Clip();

    int m_range = 0;
    int m_page = 0;
    int m_position = 0;
};

} // namespace Quorvant
