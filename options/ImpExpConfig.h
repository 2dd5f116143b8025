#pragma once
// The import and export configuration: how a drawing becomes a part's loops (units,
// tolerances, limits, shape recognition, line and arc fitting).
#include "options/OptionDefaults.h"

#include <cstdint>

namespace Quorvant {

class ImpExpConfig {
public:
    // Length unit of imported drawings: 0 inch, 1 millimetre.
    int GetImportUnit() const { return m_importUnit; }
    void SetImportUnit(int unit) { m_importUnit = unit; }
    // End-point connection, loop closing and clamping.
    double GetConnectTolerance() const { return m_connectTolerance; }
    void SetConnectTolerance(double tol) { m_connectTolerance = tol; }
    // Patterns are merged only while a drawing holds fewer patterns than this.
    unsigned GetMergeLimit() const { return m_mergeLimit; }
    void SetMergeLimit(unsigned limit) { m_mergeLimit = limit; }
    // Tolerance of pattern merging.
    double GetMergeDistance() const { return m_mergeDistance; }
    void SetMergeDistance(double dis) { m_mergeDistance = dis; }
    // Non-zero: standard shapes and arrays are recognised in imported drawings.
    int GetRecognizeSwitch() const { return m_recognizeSwitch; }
    void SetRecognizeSwitch(int on) { m_recognizeSwitch = on; }
    // A part with more patterns than this gets no micro-joints and no corners when its
    // cutting features are assigned under the limit.
    unsigned GetPatternCountLimit() const { return m_patternCountLimit; }
    void SetPatternCountLimit(unsigned limit) { m_patternCountLimit = limit; }
    // Size up to which loops and polylines are debris.
    double GetLoopFilterSize() const { return m_loopFilterSize; }
    void SetLoopFilterSize(double size) { m_loopFilterSize = size; }
    // Element count above which polylines are fitted.
    unsigned GetOptimizeLimit() const { return m_optimizeLimit; }
    void SetOptimizeLimit(unsigned limit) { m_optimizeLimit = limit; }
    // Non-zero: arc fitting runs before line fitting.
    int IsMoreArc() const { return m_moreArc; }
    void SetMoreArc(int moreArc) { m_moreArc = moreArc; }
    // Allowed deviation of line and arc fitting.
    double GetAllowOffset() const { return m_allowOffset; }
    void SetAllowOffset(double offset) { m_allowOffset = offset; }
    // Tolerance of the containment test between polylines.
    double GetMergeLineDis() const { return m_mergeLineDis; }
    void SetMergeLineDis(double dis) { m_mergeLineDis = dis; }
    // Size up to which loop nodes are dropped after fitting.
    double GetPatFilterSize() const { return m_patFilterSize; }
    void SetPatFilterSize(double size) { m_patFilterSize = size; }
    // Elements that reading one drawing may produce, blocks expanded; a drawing that would
    // produce more is refused as damaged.
    unsigned GetImportElementLimit() const { return m_importElementLimit; }
    void SetImportElementLimit(unsigned limit) { m_importElementLimit = limit; }

    // The templates a new sheet report, task report and part label page start from; -1 none.
    int64_t GetDftSheetRptTplID() const { return m_dftSheetRptTplID; }
    void SetDftSheetRptTplID(int64_t id) { m_dftSheetRptTplID = id; }
    int64_t GetDftTaskRptTplID() const { return m_dftTaskRptTplID; }
    void SetDftTaskRptTplID(int64_t id) { m_dftTaskRptTplID = id; }
    int64_t GetDftLabelTplID() const { return m_dftLabelTplID; }
    void SetDftLabelTplID(int64_t id) { m_dftLabelTplID = id; }

    static constexpr const char* kGroupName = "ImpExpConfig";
    // Calls visit(attributeName, field) for every stored value, in file order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("ImportUnit", self.m_importUnit);
        visit("ConnectTolerance", self.m_connectTolerance);
        visit("MergeLimit", self.m_mergeLimit);
        visit("MergeDistance", self.m_mergeDistance);
        visit("RecognizeSwitch", self.m_recognizeSwitch);
        visit("PatternCountLimit", self.m_patternCountLimit);
        visit("LoopFilterSize", self.m_loopFilterSize);
        visit("OptimizeLimit", self.m_optimizeLimit);
        visit("MoreArc", self.m_moreArc);
        visit("AllowOffset", self.m_allowOffset);
        visit("MergeLineDis", self.m_mergeLineDis);
        visit("PatFilterSize", self.m_patFilterSize);
        visit("DftSheetRptTplID", self.m_dftSheetRptTplID);
        visit("DftTaskRptTplID", self.m_dftTaskRptTplID);
        visit("DftLabelTplID", self.m_dftLabelTplID);
        visit("ImportElementLimit", self.m_importElementLimit);
    }

private:
    int m_importUnit = OptionDefaults::kImportUnit;
    double m_connectTolerance = OptionDefaults::kConnectTolerance;
    unsigned m_mergeLimit = OptionDefaults::kMergeLimit;
    double m_mergeDistance = OptionDefaults::kMergeDistance;
    int m_recognizeSwitch = OptionDefaults::kRecognizeSwitch;
    unsigned m_patternCountLimit = OptionDefaults::kPatternCountLimit;
    double m_loopFilterSize = OptionDefaults::kLoopFilterSize;
    unsigned m_optimizeLimit = OptionDefaults::kOptimizeLimit;
    int m_moreArc = OptionDefaults::kMoreArc;
    double m_allowOffset = OptionDefaults::kAllowOffset;
    double m_mergeLineDis = OptionDefaults::kMergeLineDis;
    double m_patFilterSize = OptionDefaults::kPatFilterSize;
    int64_t m_dftSheetRptTplID = OptionDefaults::kNoTemplate;
    int64_t m_dftTaskRptTplID = OptionDefaults::kNoTemplate;
    int64_t m_dftLabelTplID = OptionDefaults::kNoTemplate;
    unsigned m_importElementLimit = OptionDefaults::kImportElementLimit;
};

} // namespace Quorvant
