#pragma once
// The dxflib callbacks: every entity of the drawing recorded as a DxfRecord, in the block it
// belongs to or in the model space, with the layer table and $INSUNITS. Entities that the
// reader does not turn into patterns are counted. Whether the file reached its EOF marker
// tells a complete file from a truncated one.
#include "dxfdwg/DxfCountGuard.h"
#include "dxfdwg/DxfRecord.h"

#include <dxflib/dl_creationadapter.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quorvant {

class DxfEntityCollector : public DL_CreationAdapter {
public:
    DxfRecords const& ModelSpace() const { return m_model; }
    std::map<std::string, DxfBlock> const& Blocks() const { return m_blocks; }
    // Layer name to ACI colour (its absolute value: a negative colour only means "off").
    std::map<std::string, int> const& LayerColors() const { return m_layerColors; }
    int InsUnits() const { return m_insUnits; }
    int Skipped() const { return m_skipped; }
    bool ReachedEof() const { return m_eof; }
    // A number of an entity was written as not finite ("nan", "inf", "1.#QNAN") or beyond the
    // range of a double ("1e999"): dxflib reads those as 0 or the largest double, so the
    // drawing cannot be taken as it stands.
    bool HasNonFiniteNumber() const { return m_nonFinite; }
    // Completes a polyline still open at the end of the file.
    void Finish();
    // The size of the file read, for the counts it can hold.
    void SetFileSize(std::uintmax_t bytes) { m_counts.SetFileSize(bytes); }
    // Why the first count refused was (DxfCountGuard); empty when every count was sound.
    std::string const& RefusedCount() const { return m_refusedCount; }

    void processCodeValuePair(unsigned int groupCode, const std::string& groupValue) override;
    void setVariableInt(const std::string& key, int value, int code) override;
    void addLayer(const DL_LayerData& data) override;
    void addBlock(const DL_BlockData& data) override;
    void endBlock() override;
    void endSection() override;
    void addLine(const DL_LineData& data) override;
    void addArc(const DL_ArcData& data) override;
    void addCircle(const DL_CircleData& data) override;
    void addEllipse(const DL_EllipseData& data) override;
    void addPolyline(const DL_PolylineData& data) override;
    void addVertex(const DL_VertexData& data) override;
    void endSequence() override;
    void addSpline(const DL_SplineData& data) override;
    void addControlPoint(const DL_ControlPointData& data) override;
    void addKnot(const DL_KnotData& data) override;
    void addFitPoint(const DL_FitPointData& data) override;
    void addInsert(const DL_InsertData& data) override;

    // Left out and counted.
    void addPoint(const DL_PointData&) override { Skip(); }
    void addXLine(const DL_XLineData&) override { Skip(); }
    void addRay(const DL_RayData&) override { Skip(); }
    void addTrace(const DL_TraceData&) override { Skip(); }
    void add3dFace(const DL_3dFaceData&) override { Skip(); }
    void addSolid(const DL_SolidData&) override { Skip(); }
    void addMText(const DL_MTextData&) override { Skip(); }
    void addText(const DL_TextData&) override { Skip(); }
    void addArcAlignedText(const DL_ArcAlignedTextData&) override { Skip(); }
    void addAttribute(const DL_AttributeData&) override { Skip(); }
    void addDimAlign(const DL_DimensionData&, const DL_DimAlignedData&) override { Skip(); }
    void addDimLinear(const DL_DimensionData&, const DL_DimLinearData&) override { Skip(); }
    void addDimRadial(const DL_DimensionData&, const DL_DimRadialData&) override { Skip(); }
    void addDimDiametric(const DL_DimensionData&, const DL_DimDiametricData&) override { Skip(); }
    void addDimAngular(const DL_DimensionData&, const DL_DimAngular2LData&) override { Skip(); }
    void addDimAngular3P(const DL_DimensionData&, const DL_DimAngular3PData&) override { Skip(); }
    void addDimOrdinate(const DL_DimensionData&, const DL_DimOrdinateData&) override { Skip(); }
    void addLeader(const DL_LeaderData&) override { Skip(); }
    void addHatch(const DL_HatchData&) override { Skip(); }
    void addImage(const DL_ImageData&) override { Skip(); }

private:
    // A new record with the current layer, colour and extrusion; empty when the extrusion is
    // tilted (the entity is counted as skipped).
    std::optional<DxfRecord> Begin(DxfRecord::Kind kind, bool ownCoordinates);
    void Keep(DxfRecord&& record);
    void Skip();
    // Ends the polyline or spline being collected.
    void Flush();
    DxfRecords& Target();

    DxfRecords m_model;
    std::map<std::string, DxfBlock> m_blocks;
    std::map<std::string, int> m_layerColors;
    std::string m_block;
    bool m_inBlock = false;
    std::optional<DxfRecord> m_open;
    // A spline given by fit points only.
    std::vector<DxfVertex> m_fitPoints;
    int m_insUnits = -1;
    int m_skipped = 0;
    bool m_eof = false;
    // Whether a section's name comes next, and whether the section being read holds entities
    // (ENTITIES or BLOCKS), whose reals are checked.
    bool m_sectionNameNext = false;
    bool m_entitySection = false;
    bool m_nonFinite = false;
    DxfCountGuard m_counts;
    std::string m_refusedCount;
};

} // namespace Quorvant
