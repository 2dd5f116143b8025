#include "dxfdwg/DxfEntityCollector.h"

#include <dxflib/dl_extrusion.h>

#include "utility/NumberText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Quorvant {

namespace {

template <typename Values>
bool Finite(Values const& values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

bool Finite(DxfRecord const& r)
{
    if (!Finite(r.v) || !Finite(r.knots))
        return false;
    for (DxfVertex const& p : r.vertices) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.value))
            return false;
    }
    return true;
}

// The group codes whose values are reals: points, distances, angles, scales, extrusions.
bool IsRealGroup(unsigned int code)
{
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
           (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059);
}

// A real's text that names no finite number: "nan" or "inf" in any case and with a sign, the
// run-time library forms of other systems ("1.#INF", "-1.#IND", "1.#QNAN"), or a number beyond
// the range of a double.
bool NamesNoFiniteNumber(std::string const& text)
{
    // Most values are plain decimals: digits, a sign and a point, no exponent. Fewer than 300
    // characters of those always name a finite number.
    static constexpr auto plain = [] {
        std::array<bool, 256> table{};
        for (char c : std::string_view("0123456789.-+ \t\r"))
            table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    if (text.size() < 300 &&
        std::all_of(text.begin(), text.end(), [](char c) { return plain[static_cast<unsigned char>(c)]; }))
        return false;
    if (text.find('#') != std::string::npos)
        return true;
    std::size_t at = text.find_first_not_of(" \t\r");
    if (at != std::string::npos && (text[at] == '+' || text[at] == '-'))
        ++at;
    if (at != std::string::npos && at + 3 <= text.size()) {
        std::string word;
        for (std::size_t i = at; i < at + 3; ++i)
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        if (word == "nan" || word == "inf")
            return true;
    }
    return !std::isfinite(NumberText::Atof(text));
}

// POLYLINE flags of 3-D polylines, polygon meshes and polyface meshes.
constexpr int kNot2dPolyline = 8 | 16 | 64;

} // namespace

void DxfEntityCollector::processCodeValuePair(unsigned int groupCode, const std::string& groupValue)
{
    try {
        m_counts.See(groupCode, groupValue);
    } catch (DxfCountError const& e) {
        if (m_refusedCount.empty())
            m_refusedCount = e.what();
        // dxflib acts on this very group next (the value is its own member, handed over before
        // it handles the group): it sees a count of no items and allocates nothing. The read
        // goes on to the end rather than being thrown out of, since dxflib closes the file it
        // opened only then; the drawing is refused afterwards.
        const_cast<std::string&>(groupValue) = "0";
    }
    if (groupCode == 0) {
        if (groupValue == "EOF")
            m_eof = true;
        else if (groupValue == "ENDSEC")
            m_entitySection = false;
        m_sectionNameNext = groupValue == "SECTION";
        return;
    }
    if (m_sectionNameNext && groupCode == 2)
        m_entitySection = groupValue == "ENTITIES" || groupValue == "BLOCKS";
    m_sectionNameNext = false;
    if (m_entitySection && IsRealGroup(groupCode) && NamesNoFiniteNumber(groupValue))
        m_nonFinite = true;
}

void DxfEntityCollector::setVariableInt(const std::string& key, int value, int)
{
    if (key == "$INSUNITS")
        m_insUnits = value;
}

void DxfEntityCollector::addLayer(const DL_LayerData& data)
{
    m_layerColors[data.name] = std::abs(attributes.getColor());
}

void DxfEntityCollector::addBlock(const DL_BlockData& data)
{
    Flush();
    m_block = data.name;
    m_inBlock = true;
    DxfBlock& b = m_blocks[data.name];
    b.baseX = data.bpx;
    b.baseY = data.bpy;
    b.records.clear();
}

void DxfEntityCollector::endBlock()
{
    Flush();
    m_inBlock = false;
}

void DxfEntityCollector::endSection()
{
    // The reader reports the end of a section before every entity, VERTEX included: a 2-D
    // polyline stays open for its vertices until its SEQEND, the next entity or the end.
    if (m_open && m_open->kind == DxfRecord::Polyline)
        return;
    Flush();
}

void DxfEntityCollector::Finish()
{
    Flush();
}

std::optional<DxfRecord> DxfEntityCollector::Begin(DxfRecord::Kind kind, bool ownCoordinates)
{
    Flush();
    DxfRecord r;
    r.kind = kind;
    r.layer = attributes.getLayer();
    r.color = attributes.getColor();
    double dir[3] = {0, 0, 1};
    if (DL_Extrusion const* e = getExtrusion())
        e->getDirection(dir);
    if (!std::isfinite(dir[0]) || !std::isfinite(dir[1]) || !std::isfinite(dir[2]) || std::fabs(dir[0]) > 1e-9 ||
        std::fabs(dir[1]) > 1e-9 || dir[2] == 0) {
        Skip();
        return std::nullopt;
    }
    // Only entities drawn in their own coordinate system turn with the extrusion; lines,
    // ellipses and splines are given in drawing coordinates.
    r.mirrored = dir[2] < 0 && ownCoordinates;
    if (dir[2] < 0 && kind == DxfRecord::Ellipse)
        r.mirrored = true;
    return r;
}

void DxfEntityCollector::Keep(DxfRecord&& record)
{
    if (!Finite(record)) {
        Skip();
        return;
    }
    Target().push_back(std::move(record));
}

void DxfEntityCollector::Skip()
{
    ++m_skipped;
}

DxfRecords& DxfEntityCollector::Target()
{
    return m_inBlock ? m_blocks[m_block].records : m_model;
}

void DxfEntityCollector::Flush()
{
    if (!m_open)
        return;
    DxfRecord r = std::move(*m_open);
    m_open.reset();
    if (r.kind == DxfRecord::Spline && r.vertices.empty() && !m_fitPoints.empty()) {
        // Given by fit points only: the curve is taken through them.
        r.kind = DxfRecord::Polyline;
        r.vertices = m_fitPoints;
        for (DxfVertex& p : r.vertices)
            p.value = 0;
    }
    m_fitPoints.clear();
    Keep(std::move(r));
}

void DxfEntityCollector::addLine(const DL_LineData& d)
{
    if (std::optional<DxfRecord> r = Begin(DxfRecord::Line, false)) {
        r->v = {d.x1, d.y1, d.x2, d.y2};
        Keep(std::move(*r));
    }
}

void DxfEntityCollector::addArc(const DL_ArcData& d)
{
    if (std::optional<DxfRecord> r = Begin(DxfRecord::Arc, true)) {
        r->v = {d.cx, d.cy, d.radius, d.angle1, d.angle2};
        Keep(std::move(*r));
    }
}

void DxfEntityCollector::addCircle(const DL_CircleData& d)
{
    if (std::optional<DxfRecord> r = Begin(DxfRecord::Circle, true)) {
        r->v = {d.cx, d.cy, d.radius};
        Keep(std::move(*r));
    }
}

void DxfEntityCollector::addEllipse(const DL_EllipseData& d)
{
    if (std::optional<DxfRecord> r = Begin(DxfRecord::Ellipse, false)) {
        r->v = {d.cx, d.cy, d.mx, d.my, d.ratio, d.angle1, d.angle2};
        Keep(std::move(*r));
    }
}

void DxfEntityCollector::addPolyline(const DL_PolylineData& d)
{
    if ((d.flags & kNot2dPolyline) != 0) {
        Flush();
        Skip();
        return;
    }
    if (std::optional<DxfRecord> r = Begin(DxfRecord::Polyline, true)) {
        r->closed = (d.flags & 1) != 0;
        m_open = std::move(r);
    }
}

void DxfEntityCollector::addVertex(const DL_VertexData& d)
{
    if (m_open && m_open->kind == DxfRecord::Polyline)
        m_open->vertices.push_back(DxfVertex{d.x, d.y, d.bulge});
}

void DxfEntityCollector::endSequence()
{
    Flush();
}

void DxfEntityCollector::addSpline(const DL_SplineData& d)
{
    if (std::optional<DxfRecord> r = Begin(DxfRecord::Spline, false)) {
        r->degree = static_cast<int>(d.degree);
        r->closed = (d.flags & 1) != 0;
        m_open = std::move(r);
    }
}

void DxfEntityCollector::addControlPoint(const DL_ControlPointData& d)
{
    if (m_open && m_open->kind == DxfRecord::Spline)
        m_open->vertices.push_back(DxfVertex{d.x, d.y, d.w});
}

void DxfEntityCollector::addKnot(const DL_KnotData& d)
{
    if (m_open && m_open->kind == DxfRecord::Spline)
        m_open->knots.push_back(d.k);
}

void DxfEntityCollector::addFitPoint(const DL_FitPointData& d)
{
    if (m_open && m_open->kind == DxfRecord::Spline)
        m_fitPoints.push_back(DxfVertex{d.x, d.y, 0});
}

void DxfEntityCollector::addInsert(const DL_InsertData& d)
{
    if (std::optional<DxfRecord> r = Begin(DxfRecord::Insert, true)) {
        r->block = d.name;
        r->v = {d.ipx, d.ipy, d.sx, d.sy, d.angle, d.colSp, d.rowSp};
        r->columns = d.cols;
        r->rows = d.rows;
        Keep(std::move(*r));
    }
}

} // namespace Quorvant
