/*
 * Turns a list of pattern loops into a complete part item with cutting features, then answers
 * queries from that item. Both constructors end in Build, which must finish before any lookup
 * because the getters read through m_item. The per-loop lookups share FeatureOf and turn a missing
 * feature into a null pointer or an empty list. The bed's constructor puts panels, options and the
 * view key in place for its lifetime.
 */
#include "cutfeature/tests/support/CamFactory.h"

#include "cutfeature/PartCamData.h"
#include "cutfeature/PartCamDataList.h"
#include "cutfeature/PatternLoopCutFeatureManager.h"
#include "cutfeature/tests/support/CutRules.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/editor/ViewportKeys.h"
#include "part/Part.h"

#include <boost/make_shared.hpp>

namespace Quorvant::Testing {

CamFactory::CamFactory() : m_config(CutRules::Config())
{
    Build(m_loopFactory.Part());
}

// The LoopIndex values fit such a part only if the caller's list keeps the same order as the
// factory part.
CamFactory::CamFactory(PatternLoopListPtr loops) : m_config(CutRules::Config())
{
    Build(std::move(loops));
}

CamFactory::~CamFactory() = default;

void CamFactory::Build(PatternLoopListPtr loops)
{
    // Flattened in loop order from the loops' own pattern pointers, so the CAD data and the loops
    // refer to the same pattern objects.
    auto patterns = boost::make_shared<PatternList>();
    for (IPatternLoopPtr const& loop : *loops) {
        PatternListPtr const own = loop->GetPatternList();
        for (IPatternPtr const& pattern : *own)
            patterns->push_back(pattern);
    }
    auto features = boost::make_shared<PatternLoopCutFeatureList>();
    PatternLoopCutFeatureManager::AssignFeatures(loops.get(), features, m_config.get(), 1, Matrix2D());
    auto camData = boost::make_shared<PartCamData>();
    camData->SetLoopFeatureList(features);
    camData->SetParamConfigID(m_config->GetID());
    auto camList = boost::make_shared<PartCamDataList>();
    camList->push_back(camData);
    auto part = boost::make_shared<Part>("CAM factory", "", boost::make_shared<PartCadData>(patterns, loops), camList);
    // The item gets the same data set that camList holds, so Features() reads what the part itself
    // lists.
    m_item = boost::make_shared<PartItem>(part, camData);
}

PatternListPtr CamFactory::Patterns() const
{
    return m_item->GetPart()->GetCadData()->GetPatternList();
}

PatternLoopListPtr CamFactory::Loops() const
{
    return m_item->GetPart()->GetCadData()->GetPatternLoopList();
}

PatternLoopCutFeatureListPtr CamFactory::Features() const
{
    return m_item->GetCamData()->GetLoopFeatureList();
}

IPatternLoopPtr CamFactory::Loop(int index) const
{
    PatternLoopListPtr const loops = Loops();
    // With the seven factory loops, 6 gives the last one, while 7 and -1 give null; the sign is
    // tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < static_cast<int>(loops->size()) ? loops->at(static_cast<size_t>(index))
                                                                  : IPatternLoopPtr();
}

PatternLoopCutFeaturePtr CamFactory::FeatureOf(IPatternLoopPtr const& loop) const
{
    // Matches by pointer identity: a separately built loop of equal shape finds nothing.
    for (PatternLoopCutFeaturePtr const& feature : *Features())
        if (feature->GetPatternLoop() == loop)
            return feature;
    return {};
}

PatternLoopToolPtr CamFactory::ToolOf(IPatternLoopPtr const& loop) const
{
    PatternLoopCutFeaturePtr const feature = FeatureOf(loop);
    return feature ? feature->GetLoopTool() : PatternLoopToolPtr();
}

PatternLoopStartCutPtr CamFactory::StartCutOf(IPatternLoopPtr const& loop) const
{
    PatternLoopCutFeaturePtr const feature = FeatureOf(loop);
    return feature ? feature->GetLoopStartCutData() : PatternLoopStartCutPtr();
}

MicroJointListPtr CamFactory::JointsOf(IPatternLoopPtr const& loop) const
{
    PatternLoopCutFeaturePtr const feature = FeatureOf(loop);
    if (feature && feature->GetLoopMicroJoint() && feature->GetLoopMicroJoint()->GetMicroJointList())
        return feature->GetLoopMicroJoint()->GetMicroJointList();
    // A new list on each call, so adding to it leaves the part unchanged.
    return boost::make_shared<MicroJointList>();
}

CornerListPtr CamFactory::CornersOf(IPatternLoopPtr const& loop) const
{
    PatternLoopCutFeaturePtr const feature = FeatureOf(loop);
    if (feature && feature->GetLoopCorner() && feature->GetLoopCorner()->GetCornerList())
        return feature->GetLoopCorner()->GetCornerList();
    return boost::make_shared<CornerList>();
}

CutFeatureBed::CutFeatureBed()
    : m_options(boost::make_shared<QVOptionInfo>()), m_optionScope(m_options)
{
    for (CutFeaturePanelKind kind : CutFeaturePanelLink::kAll) {
        // The lambda keeps this raw pointer; it stays valid because m_panels is declared before
        // m_panelScopes and so outlives the scopes.
        RecordingCutFeaturePanel* panel = &Panel(kind);
        m_panelScopes.push_back(std::make_unique<ScopedCutFeaturePanel>(kind, [panel] { return panel; }));
    }
    if (ViewPort())
        ViewportKeys::Register(ViewPort(), GetViewKey());
}

CutFeatureBed::~CutFeatureBed()
{
    // Runs before the base class is destroyed, while ViewPort() can still be called.
    ViewportKeys::Unregister(ViewPort());
}

} // namespace Quorvant::Testing
