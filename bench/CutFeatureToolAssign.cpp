// Choosing the tools of 10,000 round holes from a rule with a 200-entry layer map and 50 size
// rules (half the holes are on a mapped layer), against the anchor of the same choices over
// plain vectors with an unordered map of the layer names: the difference is what the object
// model (loops, caches, data-object lists, condition lists) costs per loop.
#include "cutfeature/PatternLoopToolManager.h"
#include "cutfeature/tests/support/CutLoopFactory.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kLoops = 10000;
constexpr int kLayers = 200;
constexpr int kSizeRules = 50;

// Gives the map entries and the loops' layers the same spelling; the lookup is by this text, so
// both sides must come from here.
std::string LayerName(int i)
{
    return "L" + std::to_string(i);
}

struct Setup {
    CutLoopFactory factory;
    std::vector<PatternLoopToolPtr> loopTools;
    ToolAssignmentRulePtr rule;

    Setup()
    {
        ToolInstanceListPtr tools = boost::make_shared<ToolInstanceList>();
        // Appends each new tool to the shared list, so the order of the calls fixes the indices:
        // Outer is 0, Inner 1, the layer tools 2 to 201 and the size tools 202 to 251. PlainChoice
        // depends on Inner being 1, so do not create another tool ahead of it.
        auto tool = [&](const std::string& name, double width) {
            ConditionValueInfoListPtr values = boost::make_shared<ConditionValueInfoList>();
            for (int c = 0; c < 4; ++c) {
                ConditionValueInfoPtr v = boost::make_shared<ConditionValueInfo>();
                v->SetCondType(boost::make_shared<ConditionType>("C", COND_CATEGORY_CUT, BDT_DOUBLE, ""));
                v->SetCondVal(Variant(1.5 * c));
                values->push_back(v);
            }
            ToolInstancePtr t = boost::make_shared<ToolInstance>(name, TOOL_TYPE_DEFAULT, width, RGB(1, 2, 3), values,
                                                                 CUT_OFFSET_AUTO);
            tools->push_back(t);
            return t;
        };
        ToolInstancePtr const outer = tool("Outer", 1.0), inner = tool("Inner", 0.5);
        auto map = boost::make_shared<DxfLayerToolMap>();
        for (int i = 0; i < kLayers; ++i)
            map->AddLayerMapInfo({LayerName(i), tool("Layer" + std::to_string(i), 0.2)});
        auto innerRules = boost::make_shared<MapsOfPatternLoopAndTool>();
        for (int i = 0; i < kSizeRules; ++i) {
            // Sizes fall from 100 for the first rule to 2 for the last. With the largest first,
            // the first rule that fits is seldom the tightest, so a choice by smallest fit has to
            // look further down the list.
            double const size = 2.0 * (kSizeRules - i);
            innerRules->push_back(boost::make_shared<MapOfPatternLoopAndTool>(true, size, size, tool("S" + std::to_string(i), 0.1)));
        }
        rule = boost::make_shared<ToolAssignmentRule>(tools, outer, boost::make_shared<MapsOfPatternLoopAndTool>(), inner,
                                                      innerRules, DXF_MAP_BY_LAYER, map);
        for (int i = 0; i < kLoops; ++i) {
            // Radii cycle from 1 to 60, giving widths of 2 to 120. Widths above 100 exceed the
            // largest size rule, so the fallback tool is exercised too.
            IPatternLoopPtr loop = factory.Circle(Point2D(i, 0), 1.0 + (i % 60));
            // Layer numbers cycle through 0 to 399 while the map knows only 0 to 199: hole 150 is
            // on mapped layer L150, hole 290 on unmapped layer L290.
            loop->GetPatByNodeIdx(0)->SetLayerName(LayerName(i % (2 * kLayers)));
            loopTools.push_back(boost::make_shared<PatternLoopTool>(loop));
        }
    }
};

Setup& Shared()
{
    static Setup* setup = new Setup;
    return *setup;
}

// The same tool objects are assigned again in every pass, so later passes overwrite earlier
// results. PlainChoice reads only the loops and the rule from the shared setup, so it does not
// depend on this benchmark having run.
void AssignLoopTools(benchmark::State& state)
{
    Setup& s = Shared();
    for (auto _ : state) {
        for (PatternLoopToolPtr const& tool : s.loopTools)
            PatternLoopToolManager::AssignLoopTool(tool, s.rule);
        benchmark::DoNotOptimize(s.loopTools.back()->GetToolName());
    }
    state.SetItemsProcessed(state.iterations() * kLoops);
}
BENCHMARK(AssignLoopTools)->Unit(benchmark::kMillisecond);

// The anchor: the same data as plain values, the same order of choice.
struct PlainRule {
    // The tool is an index into the names list, which follows the order of the rule's tool list.
    double width, height;
    int tool;
};

void PlainChoice(benchmark::State& state)
{
    Setup& s = Shared();
    struct PlainLoop {
        std::string layer;
        double width, height;
    };
    std::vector<PlainLoop> loops;
    for (PatternLoopToolPtr const& tool : s.loopTools) {
        Rect2D const& r = tool->GetPatternLoop()->GetCacheData()->GetLoopRect();
        loops.push_back({tool->GetPatternLoop()->GetPatByNodeIdx(0)->GetLayerName(), r.GetWidth(), r.GetHeight()});
    }
    std::vector<std::string> names;
    std::unordered_map<std::string, int> layers;
    for (ToolInstancePtr const& t : *s.rule->GetToolInstanceList())
        names.push_back(t->GetToolName());
    for (LayerMapInfo const& e : s.rule->GetDxfLayerToolMap()->GetLayerMapInfoList())
        layers[e.layerName] = s.rule->GetToolInstanceList()->IndexOf(e.tool);
    std::vector<PlainRule> rules;
    for (auto const& r : *s.rule->GetToolAssignRules_4_innerLoop())
        rules.push_back({r->GetWidthRange_of_loop(), r->GetHeightRange_of_loop(),
                         s.rule->GetToolInstanceList()->IndexOf(r->GetToolInstance())});
    // Sized before timing, so the loop only assigns into existing strings.
    std::vector<std::string> chosen(loops.size());

    for (auto _ : state) {
        for (size_t i = 0; i < loops.size(); ++i) {
            PlainLoop const& l = loops[i];
            // -1 means that no layer entry was found. A mapped layer settles the choice, and the
            // size rules are tried only while the value is still negative.
            int tool = -1;
            if (auto it = layers.find(l.layer); it != layers.end())
                tool = it->second;
            if (tool < 0) {
                PlainRule const* fit = nullptr;
                for (PlainRule const& r : rules) {
                    // The tolerance of 1e-4 lets a loop of width 10 match a rule of size 10. A
                    // later rule replaces the current fit only if it is smaller in both
                    // directions. Hole 244, unmapped and 10 wide, moves from size 100 down to size
                    // 10, rule S45 with index 247; size 8 no longer fits.
                    if (r.width > l.width - 1e-4 && r.height > l.height - 1e-4 &&
                        (!fit || (r.width < fit->width && r.height < fit->height)))
                        fit = &r;
                }
                // Index 1 is the Inner tool, taken when no size rule fits: hole 290 is unmapped
                // and 102 wide, above the largest size of 100.
                tool = fit ? fit->tool : 1;
            }
            chosen[i] = names[static_cast<size_t>(tool)];
        }
        benchmark::DoNotOptimize(chosen.back());
    }
    state.SetItemsProcessed(state.iterations() * kLoops);
}
BENCHMARK(PlainChoice)->Unit(benchmark::kMillisecond);

} // namespace
