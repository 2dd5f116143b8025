/*
 * Turns every drawing call into a record at the end of one list, with its arguments copied, so
 * that they can be read after the drawer has returned.
 */
#include "reporttemplate/edit/RecordingTplCanvas.h"

#include <algorithm>

namespace Quorvant {

void RecordingTplCanvas::Line(const TplPen& pen, QvPoint from, QvPoint to)
{
    // The braces fill Call in the order of its members, so a member added in the middle shifts the
    // values here; the image sizes keep their default 0.
    m_calls.push_back(Call{Kind::Line, pen, TplBrush::Null(), {}, from, to, {}, {}});
}

void RecordingTplCanvas::Rectangle(const TplPen& pen, const TplBrush& brush, const QvRect& rect)
{
    m_calls.push_back(Call{Kind::Rectangle, pen, brush, rect, {}, {}, {}, {}});
}

void RecordingTplCanvas::Ellipse(const TplPen& pen, const TplBrush& brush, const QvRect& rect)
{
    m_calls.push_back(Call{Kind::Ellipse, pen, brush, rect, {}, {}, {}, {}});
}

void RecordingTplCanvas::Text(const std::string& text, const TplTextStyle& style, const QvRect& rect)
{
    m_calls.push_back(Call{Kind::Text, TplPen::Null(), TplBrush::Null(), rect, {}, {}, text, style});
}

void RecordingTplCanvas::Image(const TplImage& image, const QvRect& rect)
{
    Call call{Kind::Image, TplPen::Null(), TplBrush::Null(), rect, {}, {}, {}, {}};
    // Of the picture only the size is kept, not the pixels.
    call.imageWidth = image.GetWidth();
    call.imageHeight = image.GetHeight();
    m_calls.push_back(call);
}

std::vector<RecordingTplCanvas::Call> RecordingTplCanvas::Calls(Kind kind) const
{
    std::vector<Call> found;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(found),
                 [kind](const Call& call) { return call.kind == kind; });
    return found;
}

} // namespace Quorvant
