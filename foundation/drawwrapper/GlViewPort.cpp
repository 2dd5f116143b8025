/*
 * Draws figures, symbols and text with fixed-function OpenGL on a surface's own context, mapping
 * world coordinates to pixels. InitEnv takes the surface, creates its context and compiles the
 * glyph lists, and has to succeed before drawing. View changes go into m_mapping first, and
 * SetProjection then loads them into GL. Bound switches to the context and back for set-up and
 * state calls, whereas the drawing calls issue GL commands directly and expect the context to be
 * current, as BindRendContext leaves it. Symbols keep their pixel size through InPixelSpace, and
 * arcs share a small cache of directions.
 */
#include "drawwrapper/GlViewPort.h"

#include "drawwrapper/GlCurrent.h"
#include "drawwrapper/GlSurface.h"
#include "drawwrapper/GlyphBlock.h"
#include "utility/MathEx.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Quorvant {

namespace {


// Clears pending error flags, so that the next glGetError tells only of what came after. One call
// hands out one flag, hence the loop.
void DrainErrors()
{
    // Bounded: a context that lost its connection may report errors for ever.
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Glyph list indices of a UTF-8 text: one per character of code 0..255. Other characters
// and malformed bytes have no glyph and are left out.
std::vector<unsigned char> GlyphCodes(const std::string& text)
{
    std::vector<unsigned char> codes;
    codes.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 1;
        unsigned code = lead;
        // The lead byte gives the length and the top bits of the code. For C3 A9 the length is 2
        // and the code starts as 3; the next byte adds 0x29, and (3 << 6) | 0x29 is 0xE9, a code
        // that has a glyph.
        if (lead >= 0xF0)
            length = 4, code = lead & 0x07;
        else if (lead >= 0xE0)
            length = 3, code = lead & 0x0F;
        else if (lead >= 0xC0)
            length = 2, code = lead & 0x1F;
        else if (lead >= 0x80)
            code = 0x110000; // a stray continuation byte
        // A sequence cut off by the end of the text is invalid, and the loop below then reads
        // nothing beyond it.
        bool valid = i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (valid && code <= 0xFF)
            codes.push_back(static_cast<unsigned char>(code));
        // After a malformed sequence only its first byte is skipped, so a good character that
        // follows directly is still found.
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return codes;
}

// Front and back polygon modes, set for the drawing of one figure and put back after it.
class PolygonModeScope {
public:
    explicit PolygonModeScope(GLenum mode)
    {
        // GL returns two values here, front then back, which is why m_saved has two elements.
        glGetIntegerv(GL_POLYGON_MODE, m_saved);
        glPolygonMode(GL_FRONT_AND_BACK, mode);
    }
    ~PolygonModeScope()
    {
        glPolygonMode(GL_FRONT, static_cast<GLenum>(m_saved[0]));
        glPolygonMode(GL_BACK, static_cast<GLenum>(m_saved[1]));
    }
    PolygonModeScope(const PolygonModeScope&) = delete;
    PolygonModeScope& operator=(const PolygonModeScope&) = delete;

private:
    GLint m_saved[2] = {GL_FILL, GL_FILL};
};

// Steps are at most 3.6 degrees up to a full circle: a sweep of 90 degrees gets 25 segments, one
// of 100 degrees gets 50, a full circle 100. The sign is ignored, and a sweep of more than one
// turn still gets 100.
int ArcSegments(double sweep)
{
    const double a = std::fabs(sweep);
    if (a <= std::numbers::pi / 2)
        return 25;
    if (a <= std::numbers::pi)
        return 50;
    if (a <= 3 * std::numbers::pi / 2)
        return 75;
    return 100;
}

} // namespace

GlViewPort::GlViewPort() = default;

GlViewPort::~GlViewPort()
{
    ReleaseResource();
}

// Runs work with this viewport's context current, then puts back the surface that was current
// before. If the context is already current, nothing is switched. The result is true only when
// work raised no GL error and the earlier surface could be restored.
template <class Work>
bool GlViewPort::Bound(Work&& work)
{
    if (!m_surface || !m_surface->HasContext())
        return false;
    GlSurface* previous = GlCurrent::Get();
    const bool switched = !GlCurrent::IsCurrent(m_surface.get());
    bool ok = !switched || GlCurrent::Set(m_surface.get());
    if (ok) {
        // Errors left over from earlier direct drawing calls would otherwise be blamed on work.
        DrainErrors();
        work();
        ok = glGetError() == GL_NO_ERROR;
        DrainErrors();
    }
    // Also runs when switching failed, because a failed Set leaves no surface in the record. A
    // null previous releases the context again.
    if (switched && !GlCurrent::Set(previous))
        ok = false;
    return ok;
}

// ---- set-up -----------------------------------------------------------------------------

bool GlViewPort::InitEnv(boost::shared_ptr<GlSurface> surface, double minScale, double maxScale)
{
    // The previous context goes first, with its glyph block, so nothing of it leaks and
    // nothing of the new context is deleted by mistake.
    ReleaseResource();
    m_surface = std::move(surface);
    if (!m_surface)
        return false;
    // The context stays current after a successful InitEnv, and GlyphBlock::Compile needs it so,
    // since display lists belong to a context. On failure the surface stays in m_surface until
    // ReleaseResource runs.
    if (!m_surface->CreateContext() || !GlCurrent::Set(m_surface.get()))
        return false;
    DrainErrors();
    m_fontBase = GlyphBlock::Compile();
    // Zero stands for "no glyph block" throughout: DrawTextW then draws nothing and
    // ReleaseResource has no lists to delete.
    if (m_fontBase == 0)
        return false;
    m_mapping.SetScaleBounds(minScale, maxScale);
    return true;
}

void GlViewPort::ReleaseResource()
{
    // The lists can be deleted only while their context exists and is current, so this precedes
    // DestroyContext.
    if (m_surface && m_surface->HasContext() && m_fontBase != 0) {
        const unsigned base = m_fontBase;
        Bound([base] { glDeleteLists(base, GlyphBlock::kCount); });
    }
    m_fontBase = 0;
    // Called explicitly because m_surface is a shared pointer: another owner may keep the surface
    // alive after the reset. Later calls find an empty pointer, so releasing twice does no harm.
    if (m_surface)
        m_surface->DestroyContext();
    m_surface.reset();
}

// Unlike Bound, leaves the context current on return. Call it before the drawing methods, which do
// not switch contexts themselves.
bool GlViewPort::BindRendContext()
{
    if (!m_surface)
        return false;
    if (GlCurrent::IsCurrent(m_surface.get()))
        return true;
    return GlCurrent::Set(m_surface.get());
}

wxWindow* GlViewPort::GetWnd() const
{
    return m_surface ? m_surface->GetWindow() : nullptr;
}

// ---- mapping ----------------------------------------------------------------------------

bool GlViewPort::SetProjection()
{
    const ViewMapping& m = m_mapping;
    return Bound([&m] {
        // Scale is world units per pixel. A client area of 800 by 600 at scale 0.5 shows 400 by
        // 300 world units, and depth becomes 400.
        const double w = m.ClientWidth() * m.Scale();
        const double h = m.ClientHeight() * m.Scale();
        const double depth = std::max(w, h);
        glViewport(0, 0, static_cast<GLsizei>(m.ClientWidth()), static_cast<GLsizei>(m.ClientHeight()));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // With near and far given as depth and -depth, the normalised z is z / depth, without the
        // sign change glOrtho usually brings. Anything with z outside that range is clipped.
        glOrtho(m.LeftX(), m.LeftX() + w, m.BottomY(), m.BottomY() + h, depth, -depth);
        // The identity model-view matrix lets the primitives pass world coordinates straight to
        // glVertex. Leaving this mode selected matches what InPixelSpace does at its end.
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    });
}

bool GlViewPort::SetDrawingArea(double worldWidth, double clientWidth, double clientHeight,
                                double leftX, double bottomY)
{
    // The mapping takes the new values even if the GL part then fails, so false does not mean that
    // the old area still holds. The other view setters work in the same order.
    m_mapping.SetDrawingArea(worldWidth, clientWidth, clientHeight, leftX, bottomY);
    return SetProjection();
}

void GlViewPort::GetDrawingArea(double& worldWidth, double& clientWidth, double& clientHeight,
                                double& leftX, double& bottomY) const
{
    m_mapping.GetDrawingArea(worldWidth, clientWidth, clientHeight, leftX, bottomY);
}

bool GlViewPort::SetClientSize(double clientWidth, double clientHeight)
{
    m_mapping.SetClientSize(clientWidth, clientHeight);
    return SetProjection();
}

bool GlViewPort::SetLeftBottomPt(double leftX, double bottomY)
{
    m_mapping.SetLeftBottomPt(leftX, bottomY);
    return SetProjection();
}

bool GlViewPort::ZoomViewPort(double factor, double px, double py)
{
    // When the mapping turns the zoom down, the projection is not reloaded and the call still
    // counts as a success.
    if (!m_mapping.Zoom(factor, px, py))
        return true;
    return SetProjection();
}

bool GlViewPort::PanViewPort(double dx, double dy)
{
    m_mapping.Pan(dx, dy);
    return SetProjection();
}

double GlViewPort::GetFitAllParam(double clientWidth, double clientHeight, double xMin, double xMax,
                                  double yMin, double yMax, double margin, double& leftX,
                                  double& bottomY)
{
    return ViewMapping::GetFitAllParam(clientWidth, clientHeight, xMin, xMax, yMin, yMax, margin,
                                       leftX, bottomY);
}

void GlViewPort::WToD(double& x, double& y) const
{
    m_mapping.WToD(x, y);
}

void GlViewPort::WToD(double& length) const
{
    m_mapping.WToD(length);
}

void GlViewPort::DToW(double& x, double& y) const
{
    m_mapping.DToW(x, y);
}

void GlViewPort::DToW(double& length) const
{
    m_mapping.DToW(length);
}

void GlViewPort::GetCursorPos(double& x, double& y) const
{
    double px = 0.0;
    double py = 0.0;
    // A position given to SetLastMousePos takes precedence over the surface's pointer from then
    // on. With neither available, x and y keep the caller's values.
    if (m_lastMouse) {
        px = m_lastMouse->first;
        py = m_lastMouse->second;
    } else if (!m_surface || !m_surface->GetCursorClientPos(px, py)) {
        return;
    }
    m_mapping.DToW(px, py);
    x = px;
    y = py;
}

void GlViewPort::SetLastMousePos(double px, double py)
{
    m_lastMouse = std::make_pair(px, py);
}

// ---- frame ------------------------------------------------------------------------------

bool GlViewPort::SetBackgroundColor(COLORREF color)
{
    // Only sets GL state; the colour shows at the next ClearScreen.
    return Bound([color] {
        glClearColor(GetRValue(color) / 255.0f, GetGValue(color) / 255.0f, GetBValue(color) / 255.0f,
                     1.0f);
    });
}

bool GlViewPort::ClearScreen()
{
    return Bound([] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
}

bool GlViewPort::SwapBuffers()
{
    // Swap can fail without raising a GL error, so its result is carried out of the lambda beside
    // that of Bound.
    bool swapped = false;
    GlSurface* surface = m_surface.get();
    const bool ok = Bound([surface, &swapped] { swapped = surface->Swap(); });
    return ok && swapped;
}

// ---- drawing state ----------------------------------------------------------------------

bool GlViewPort::SetDrawColor(COLORREF color)
{
    return Bound([color] { glColor3ub(GetRValue(color), GetGValue(color), GetBValue(color)); });
}

bool GlViewPort::GetDrawColor(COLORREF& color)
{
    return Bound([&color] {
        GLboolean rgba = GL_FALSE;
        glGetBooleanv(GL_RGBA_MODE, &rgba);
        // In colour-index mode there is no RGBA colour to read: color stays untouched, though the
        // call can still return true.
        if (!rgba)
            return;
        GLfloat c[4] = {0, 0, 0, 0};
        glGetFloatv(GL_CURRENT_COLOR, c);
        color = RGB(static_cast<uint8_t>(c[0] * 255), static_cast<uint8_t>(c[1] * 255),
                    static_cast<uint8_t>(c[2] * 255));
    });
}

bool GlViewPort::SetLineWidth(int width)
{
    return Bound([width] { glLineWidth(static_cast<GLfloat>(width)); });
}

// Reads from whichever context is current, without going through Bound, so the viewport's own must
// be bound first. A fractional width is cut to a whole number.
int GlViewPort::GetLineWidth() const
{
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    return static_cast<int>(width);
}

bool GlViewPort::SetLineStipple(bool on, int factor, unsigned short pattern)
{
    return Bound([on, factor, pattern] {
        const bool enabled = glIsEnabled(GL_LINE_STIPPLE) == GL_TRUE;
        if (on) {
            if (!enabled)
                glEnable(GL_LINE_STIPPLE);
            // Factor and pattern are used only when switching on; switching off leaves the stored
            // ones in GL.
            glLineStipple(factor, pattern);
        } else if (enabled) {
            glDisable(GL_LINE_STIPPLE);
        }
    });
}

bool GlViewPort::GetLineStipple(bool& on, int& factor, unsigned short& pattern)
{
    return Bound([&] {
        on = glIsEnabled(GL_LINE_STIPPLE) == GL_TRUE;
        // With stippling off, factor and pattern keep the values the caller passed in.
        if (!on)
            return;
        GLint repeat = 0;
        GLint bits = 0;
        glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &repeat);
        glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &bits);
        factor = repeat;
        pattern = static_cast<unsigned short>(bits & 0xFFFF);
    });
}

namespace {
// Reads the mode back from GL rather than from a member, so changes made elsewhere on the same
// context are seen. An enabled operation other than XOR or COPY is reported as ROP_NORMAL.
tagRopMode CurrentRop()
{
    if (glIsEnabled(GL_COLOR_LOGIC_OP) != GL_TRUE)
        return ROP_NORMAL;
    GLint op = 0;
    glGetIntegerv(GL_LOGIC_OP_MODE, &op);
    if (op == GL_XOR)
        return ROP_XOR;
    if (op == GL_COPY)
        return ROP_COPY;
    return ROP_NORMAL;
}
} // namespace

bool GlViewPort::SetROP(tagRopMode mode)
{
    return Bound([mode] {
        if (CurrentRop() == mode)
            return;
        if (mode == ROP_NORMAL) {
            if (glIsEnabled(GL_COLOR_LOGIC_OP) == GL_TRUE)
                glDisable(GL_COLOR_LOGIC_OP);
            return;
        }
        glEnable(GL_COLOR_LOGIC_OP);
        // With GL_XOR, drawing the same figure twice brings back the pixels beneath it.
        glLogicOp(mode == ROP_XOR ? GL_XOR : GL_COPY);
    });
}

bool GlViewPort::GetROP(tagRopMode& mode)
{
    // Gives the caller a defined mode even when the context cannot be bound.
    mode = ROP_NORMAL;
    return Bound([&mode] { mode = CurrentRop(); });
}

// ---- primitives -------------------------------------------------------------------------

int GlViewPort::DrawLinePoint2D(double x1, double y1, double x2, double y2)
{
    glBegin(GL_LINES);
    glVertex2d(x1, y1);
    glVertex2d(x2, y2);
    glEnd();
    return 1;
}

int GlViewPort::DrawLine2D(double x, double y, double length, double angle)
{
    return DrawLinePoint2D(x, y, x + length * std::cos(angle), y + length * std::sin(angle));
}

int GlViewPort::DrawLine2D2(double x, double y, double length, double angle)
{
    // Here the length is in pixels, while DrawLine2D takes world units: 10 pixels at scale 0.5
    // make 5 units.
    return DrawLine2D(x, y, length * m_mapping.Scale(), angle);
}

// Returns the cosine and sine of segments + 1 angles from start to start + sweep, from the cache
// when the same arc was asked for before. Segments is not compared, which holds only while callers
// derive it from sweep, as both do with ArcSegments. The reference points into a slot that a later
// miss may overwrite, so use it before asking for another arc.
const std::vector<std::pair<double, double>>& GlViewPort::Directions(double start, double sweep, int segments)
{
    // Exact matches only, so that every vertex is the one computed afresh; a NaN never
    // matches and is computed every time.
    for (const ArcDirections& known : m_arcDirections) {
        // An empty vector marks a slot not filled yet; without this test its start and sweep could
        // match by chance.
        if (!known.cosSin.empty() && known.start == start && known.sweep == sweep)
            return known.cosSin;
    }
    ArcDirections& slot = m_arcDirections[m_nextArcSlot];
    // Slots are replaced in turn, regardless of how often each one is used.
    m_nextArcSlot = (m_nextArcSlot + 1) % m_arcDirections.size();
    slot.start = start;
    slot.sweep = sweep;
    slot.cosSin.resize(static_cast<size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        // Multiplying by i keeps rounding errors from adding up along the arc.
        const double a = start + i * sweep / segments;
        slot.cosSin[static_cast<size_t>(i)] = {std::cos(a), std::sin(a)};
    }
    return slot.cosSin;
}

int GlViewPort::DrawArc2D(double cx, double cy, double radius, double start, double sweep)
{
    const std::vector<std::pair<double, double>>& directions = Directions(start, sweep, ArcSegments(sweep));
    glBegin(GL_LINE_STRIP);
    for (const auto& [c, s] : directions)
        glVertex2d(cx + radius * c, cy + radius * s);
    glEnd();
    return 1;
}

// Adds the arc to lines as separate segments for DrawLineVertices, so that many arcs can go out in
// one call. It makes no GL calls and needs no context.
void GlViewPort::AppendArcVertices(double cx, double cy, double radius, double start, double sweep,
                                   std::vector<float>& lines)
{
    const std::vector<std::pair<double, double>>& directions = Directions(start, sweep, ArcSegments(sweep));
    // Each segment takes two vertices of two floats: a quarter circle has 26 directions, hence 25
    // segments and 100 floats. Inner points appear twice, as the end of one segment and the start
    // of the next.
    lines.reserve(lines.size() + 4 * (directions.size() - 1));
    for (size_t i = 1; i < directions.size(); ++i) {
        lines.push_back(static_cast<float>(cx + radius * directions[i - 1].first));
        lines.push_back(static_cast<float>(cy + radius * directions[i - 1].second));
        lines.push_back(static_cast<float>(cx + radius * directions[i].first));
        lines.push_back(static_cast<float>(cy + radius * directions[i].second));
    }
}

int GlViewPort::DrawLineVertices(const float* xy, size_t vertexCount)
{
    // GL_LINES uses vertices in pairs, so an odd last one is dropped: 7 become 6.
    const size_t count = vertexCount - vertexCount % 2;
    if (!xy || count == 0)
        return 1;
    // The matching pop restores the caller's array state, so GL does not keep a pointer to xy
    // after the return.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, xy);
    // In slices that a GLsizei always holds.
    constexpr size_t kSlice = size_t(1) << 30;
    // The slice size is even, so no line is split between two slices.
    for (size_t first = 0; first < count; first += kSlice)
        glDrawArrays(GL_LINES, static_cast<GLint>(first), static_cast<GLsizei>(std::min(kSlice, count - first)));
    glPopClientAttrib();
    return 1;
}

int GlViewPort::DrawCircle2D(double cx, double cy, double radius)
{
    glBegin(GL_LINE_STRIP);
    // 101 vertices in steps of 3.6 degrees: the last falls on the first again and closes the
    // strip.
    for (int i = 0; i <= 100; ++i) {
        const double a = i * std::numbers::pi / 50;
        glVertex2d(cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    glEnd();
    return 1;
}

int GlViewPort::DrawEllipse2D(double cx, double cy, double rx, double ry, double rotation)
{
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= 100; ++i) {
        const double t = i * std::numbers::pi / 50;
        double x = 0.0;
        double y = 0.0;
        // The point is worked out on the unrotated ellipse and then turned about its centre.
        MathEx::RotatePoint(cx, cy, rotation, cx + rx * std::cos(t), cy + ry * std::sin(t), x, y);
        glVertex2d(x, y);
    }
    glEnd();
    return 1;
}

int GlViewPort::DrawRect(double x1, double y1, double x2, double y2)
{
    // Lives from before glBegin until after glEnd, since GL does not allow the polygon mode to
    // change in between. In line mode the polygon gives just its outline, drawn with the current
    // line width and stipple.
    PolygonModeScope lines(GL_LINE);
    glBegin(GL_POLYGON);
    glVertex2d(x1, y1);
    glVertex2d(x1, y2);
    glVertex2d(x2, y2);
    glVertex2d(x2, y1);
    glEnd();
    return 1;
}

int GlViewPort::DrawPolygon2D(const double* xs, const double* ys, int count)
{
    // The result is 0 whether or not anything was drawn.
    if (xs == nullptr || ys == nullptr || count <= 0)
        return 0;
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < count; ++i)
        glVertex2d(xs[i], ys[i]);
    glEnd();
    return 0;
}

int GlViewPort::DrawTriangle(double x1, double y1, double x2, double y2, double x3, double y3)
{
    glBegin(GL_LINE_LOOP);
    glVertex2d(x1, y1);
    glVertex2d(x2, y2);
    glVertex2d(x3, y3);
    glEnd();
    return 0;
}

int GlViewPort::DrawPoint(double x, double y, double size)
{
    // The size is in pixels, and it stays set in the context for later points.
    glPointSize(static_cast<GLfloat>(size));
    glBegin(GL_POINTS);
    glVertex2d(x, y);
    glEnd();
    return 1;
}

// ---- symbols ----------------------------------------------------------------------------

// Draws in pixels measured from the window's bottom-left corner, the centre of the symbol
// given to draw, so that the symbol keeps its size whatever the zoom.
template <class Draw>
void GlViewPort::InPixelSpace(double x, double y, Draw&& draw)
{
    // Turns world units into pixels: with the left edge at 100 and a scale of 0.5, x = 150 lies
    // 100 pixels from the left.
    const double cx = (x - m_mapping.LeftX()) / m_mapping.Scale();
    const double cy = (y - m_mapping.BottomY()) / m_mapping.Scale();
    glMatrixMode(GL_PROJECTION);
    // Saves the world projection, so the pop below restores it without another SetProjection.
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, m_mapping.ClientWidth(), 0, m_mapping.ClientHeight(), -1, 1);
    // Runs with the projection matrix selected, so any transformation made by draw goes onto the
    // pushed matrix and vanishes with the pop.
    draw(cx, cy);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void GlViewPort::DrawCross(double x, double y, double size, double angle)
{
    InPixelSpace(x, y, [size, angle](double cx, double cy) {
        // Still on the projection matrix, which is popped afterwards.
        glTranslated(cx, cy, 0);
        // GL wants degrees. As the rotation is issued after the translation it applies to the
        // vertices first, so the arms turn about their own centre.
        glRotated(angle * 180.0 / std::numbers::pi, 0, 0, 1);
        // Size is the full span: 10 gives four arms of 5 pixels each.
        const double h = size / 2;
        glBegin(GL_LINES);
        glVertex2d(0, 0);
        glVertex2d(0, h);
        glVertex2d(0, 0);
        glVertex2d(0, -h);
        glVertex2d(0, 0);
        glVertex2d(h, 0);
        glVertex2d(0, 0);
        glVertex2d(-h, 0);
        glEnd();
    });
}

int GlViewPort::DrawCrossPoint2D(double x, double y, double size, double angle)
{
    GLfloat width = 1;
    // Draws at width 1 and puts the old width back, read as a float so that a fraction survives.
    // DrawCrossPoint2DEx uses the current width instead.
    glGetFloatv(GL_LINE_WIDTH, &width);
    glLineWidth(1);
    DrawCross(x, y, size, angle);
    glLineWidth(width);
    return 1;
}

int GlViewPort::DrawCrossPoint2DEx(double x, double y, double size, double angle)
{
    DrawCross(x, y, size, angle);
    return 1;
}

int GlViewPort::DrawRectPoint2D(double x, double y, double size, int filled)
{
    InPixelSpace(x, y, [size, filled](double cx, double cy) {
        PolygonModeScope mode(filled ? GL_FILL : GL_LINE);
        // Size is the side length in pixels, with the point at the centre.
        const double h = size / 2;
        glBegin(GL_POLYGON);
        glVertex2d(cx - h, cy - h);
        glVertex2d(cx - h, cy + h);
        glVertex2d(cx + h, cy + h);
        glVertex2d(cx + h, cy - h);
        glEnd();
    });
    return 1;
}

int GlViewPort::DrawRoundPoint2D(double x, double y, double radius, int filled)
{
    InPixelSpace(x, y, [radius, filled](double cx, double cy) {
        PolygonModeScope mode(filled ? GL_FILL : GL_LINE);
        // Counted, not accumulated: a summed angle can fall short of 2*pi and add a vertex.
        glBegin(GL_POLYGON);
        // GL_POLYGON closes itself, so 50 vertices at 7.2 degrees suffice and the first is not
        // repeated. The radius is in pixels.
        for (int i = 0; i < 50; ++i) {
            const double a = i * 2 * std::numbers::pi / 50;
            glVertex2d(cx + radius * std::cos(a), cy + radius * std::sin(a));
        }
        glEnd();
    });
    return 1;
}

// ---- text -------------------------------------------------------------------------------

int GlViewPort::DrawTextW(const std::string& text, double x, double y, double, double)
{
    if (m_fontBase == 0)
        return 1;
    const std::vector<unsigned char> codes = GlyphCodes(text);
    // GL takes the current colour for bitmaps at this moment, so SetDrawColor has to come before.
    // A position outside the clipping volume becomes invalid, and bitmaps drawn from it do not
    // appear, even if part of the text would be in view.
    glRasterPos3f(static_cast<GLfloat>(x), static_cast<GLfloat>(y), 0.0f);
    // GL adds the base to every code: with a base of 1000, "A" (65) calls list 1065.
    glListBase(m_fontBase);
    if (!codes.empty())
        glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_BYTE, codes.data());
    return 1;
}

int GlViewPort::DrawCoordinate(double x, double y, double angle, int swap)
{
    const int savedWidth = GetLineWidth();
    glLineWidth(1);
    // Arms of 50 pixels and a label shift of 10, converted to world units so that the axes look
    // the same at every zoom.
    const double arm = 50 * m_mapping.Scale();
    const double shift = 10 * m_mapping.Scale();

    double x1 = x + arm * std::cos(angle);
    double y1 = y + arm * std::sin(angle);
    double x2 = x + arm * std::cos(angle + std::numbers::pi / 2);
    double y2 = y + arm * std::sin(angle + std::numbers::pi / 2);
    DrawLinePoint2D(x, y, x1, y1);
    DrawLinePoint2D(x, y, x2, y2);
    // Arrowheads: two strokes of 10 pixels from the tip, each 30 degrees off the way back. The way
    // back is angle + 180 degrees for the first axis and angle + 270 for the second.
    DrawLine2D2(x1, y1, 10, angle + std::numbers::pi + std::numbers::pi / 6);
    DrawLine2D2(x1, y1, 10, angle + std::numbers::pi - std::numbers::pi / 6);
    DrawLine2D2(x2, y2, 10, angle + 3 * std::numbers::pi / 2 + std::numbers::pi / 6);
    DrawLine2D2(x2, y2, 10, angle + 3 * std::numbers::pi / 2 - std::numbers::pi / 6);

    // Text runs rightwards from its raster position, so labels are moved left or down according to
    // the quadrant. At angle 0 only the second label moves, 10 pixels left. The angle is not
    // normalised: a negative one, or one beyond 270 degrees, takes the last branch.
    if (angle >= 0 && angle < std::numbers::pi / 2) {
        x2 -= shift;
    } else if (angle >= std::numbers::pi / 2 && angle <= std::numbers::pi) {
        x1 -= shift;
        x2 -= shift;
        y2 -= shift;
    } else if (angle >= std::numbers::pi && angle <= 3 * std::numbers::pi / 2) {
        x1 -= shift;
        y1 -= shift;
        y2 -= shift;
    } else {
        y1 -= shift;
    }
    // Swap exchanges only the letters; axes and arrowheads stay where they are.
    DrawTextW(swap ? "Y" : "X", x1, y1);
    DrawTextW(swap ? "X" : "Y", x2, y2);

    glLineWidth(static_cast<GLfloat>(savedWidth));
    return 1;
}

} // namespace Quorvant
