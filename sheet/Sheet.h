#pragma once
// One sheet of material as it is planned to be cut: its placements, the part instances they
// expand to, the cutting order, the material size and parameter configuration it uses (ids
// into the libraries), how many identical sheets are cut with it, a preview picture and the
// drawing cache. Every sheet has its own database file (SheetLoader, SheetWriter).
//
// Copies keep the id and share the five objects (three lists, cache, preview); Clone gives
// an empty pointer (a deep copy is the sheet manager's). No setter marks the sheet modified:
// a caller whose change must be saved calls SetModified(1).
#include "basedata/ImgData.h"
#include "basedata/QvData.h"
#include "materiallib/IMaterialSize.h"
#include "cutsequence/CutSequenceList.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "sheet/SheetCache.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class Sheet : public QvData {
public:
    // Name empty, three new empty lists, both ids -1, a new cache, no preview, count 1.
    Sheet();
    Sheet(const Sheet& other) = default;
    Sheet& operator=(const Sheet& other) = default;
    ~Sheet() override = default;

    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }

    const PartPlacementListPtr& GetPartPmts() const { return m_partPmts; }
    void SetPartPmts(PartPlacementListPtr placements) { m_partPmts = std::move(placements); }
    const PartInstanceListPtr& GetPartInsts() const { return m_partInsts; }
    void SetPartInsts(PartInstanceListPtr instances) { m_partInsts = std::move(instances); }
    const CutSequenceListPtr& GetCutSeqs() const { return m_cutSeqs; }
    void SetCutSeqs(CutSequenceListPtr sequences) { m_cutSeqs = std::move(sequences); }
    const SheetCachePtr& GetSheetCache() const { return m_sheetCache; }
    void SetSheetCache(SheetCachePtr cache) { m_sheetCache = std::move(cache); }
    const ImgDataPtr& GetPreviewData() const { return m_preview; }
    void SetPreviewData(ImgDataPtr preview) { m_preview = std::move(preview); }

    int64_t GetMatSizeID() const { return m_matSizeID; }
    void SetMatSizeID(int64_t id) { m_matSizeID = id; }
    int64_t GetParamConfigID() const { return m_paramConfigID; }
    void SetParamConfigID(int64_t id) { m_paramConfigID = id; }
    unsigned int GetSheetCount() const { return m_sheetCount; }
    void SetSheetCount(unsigned int count) { m_sheetCount = count; }

    // The outlines of all placements, on the sheet.
    boost::shared_ptr<LineArc2DList> Calculate2DLineArcs() const;

    // The own flag, else the placements, the instances, the sequences, in this order.
    int IsModified() const override;
    // The largest of the own stamp and those of the three lists.
    int64_t GetLatestModifyTimeStamp() const override;

    // The copies of the part on the sheet: rows x columns per grid placement, 1 per other.
    int GetPartInstCount(int64_t partID) const;
    // The share of the material size's area that the part instances cover, each by its part's
    // net area (its boundary less its holes; 1.0 is full). 0.0 without parts, and when the size is not in the material
    // library or has no area.
    double CalcMatUtil() const;
    // The same share of the given size's area (a size that is not in the library, such as a
    // sheet outline taken from a drawing, or one at hand already).
    double CalcMatUtil(const IMaterialSize& size) const;

private:
    std::string m_name;
    PartPlacementListPtr m_partPmts;
    PartInstanceListPtr m_partInsts;
    int64_t m_matSizeID = -1;
    int64_t m_paramConfigID = -1;
    CutSequenceListPtr m_cutSeqs;
    SheetCachePtr m_sheetCache;
    ImgDataPtr m_preview;
    unsigned int m_sheetCount = 1;
};

using SheetPtr = boost::shared_ptr<Sheet>;

} // namespace Quorvant
