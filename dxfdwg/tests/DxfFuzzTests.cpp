// A seeded mutation fuzzer of the drawing road: the fixture drawings, changed pair by pair
// (numbers swapped for extreme ones, entities repeated, pairs dropped, swapped or cut, text
// spliced from another drawing), each read and built into a part's geometry in a child
// process that must end by itself, within a bound, without a crash or a sanitizer report.
// It runs for QV_FUZZ_SECONDS (5 by default) from QV_FUZZ_SEED (a fixed seed by default, so a
// run repeats); an input that fails is kept in the temporary folder and named in the failure.
#include "BoundedRun.h"

#include "dxfdwg/DxfDwgConvertor.h"

#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "options/QVOptionInfo.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace Quorvant;

namespace fuzz {
namespace {

// Group code and value, as the file holds them.
using Pair = std::pair<std::string, std::string>;

std::vector<Pair> PairsOf(std::string const& text)
{
    std::vector<Pair> pairs;
    std::istringstream in(text);
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value))
        pairs.emplace_back(code, value);
    return pairs;
}

std::string TextOf(std::vector<Pair> const& pairs)
{
    std::string out;
    for (Pair const& p : pairs)
        out += p.first + "\n" + p.second + "\n";
    return out;
}

bool IsNumber(std::string const& s)
{
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

class Mutator {
public:
    Mutator(unsigned seed, std::vector<std::vector<Pair>> seeds) : m_random(seed), m_seeds(std::move(seeds)) {}

    std::string Next()
    {
        std::vector<Pair> pairs = m_seeds[Pick(m_seeds.size())];
        int const steps = 1 + static_cast<int>(Pick(4));
        for (int s = 0; s < steps && !pairs.empty(); ++s)
            Mutate(pairs);
        std::string text = TextOf(pairs);
        if (Pick(10) == 0)
            text.resize(Pick(text.size() + 1));
        return text;
    }

private:
    size_t Pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }

    void Mutate(std::vector<Pair>& pairs)
    {
        static char const* const numbers[] = {"0",      "-1",  "1",        "2",     "1000",  "1000000", "2147483647",
                                              "-2147483648", "1e300", "-1e300", "1e-300", "360",  "-360",
                                              "6.283185307179586", "0.5", "1e15",   "nan",   "1e999", "3"};
        static char const* const codes[] = {"0", "2", "8", "10", "20", "11", "21", "40", "41", "42", "44",
                                            "45", "50", "51", "62", "70", "71", "72", "73", "90", "210", "230"};
        size_t const at = Pick(pairs.size());
        switch (Pick(7)) {
        case 0: // a number swapped for an extreme one
            if (IsNumber(pairs[at].second))
                pairs[at].second = numbers[Pick(std::size(numbers))];
            break;
        case 1: { // a run of pairs repeated
            size_t const length = 1 + Pick(std::min<size_t>(40, pairs.size() - at));
            std::vector<Pair> const run(pairs.begin() + static_cast<std::ptrdiff_t>(at),
                                        pairs.begin() + static_cast<std::ptrdiff_t>(at + length));
            size_t const times = 1 + Pick(8);
            for (size_t t = 0; t < times; ++t)
                pairs.insert(pairs.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
            break;
        }
        case 2: // a pair dropped
            pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 3: // two pairs swapped
            std::swap(pairs[at], pairs[Pick(pairs.size())]);
            break;
        case 4: // a group code changed
            pairs[at].first = codes[Pick(std::size(codes))];
            break;
        case 5: { // pairs of another drawing spliced in
            std::vector<Pair> const& other = m_seeds[Pick(m_seeds.size())];
            size_t const from = Pick(other.size());
            size_t const length = 1 + Pick(std::min<size_t>(60, other.size() - from));
            pairs.insert(pairs.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
                         other.begin() + static_cast<std::ptrdiff_t>(from + length));
            break;
        }
        default: // a character of a value changed
            if (!pairs[at].second.empty())
                pairs[at].second[Pick(pairs[at].second.size())] = "0123456789.-eE \x01"[Pick(16)];
            break;
        }
    }

    std::mt19937 m_random;
    std::vector<std::vector<Pair>> m_seeds;
};

// Inputs stay small: an element limit far below the default keeps the work of a drawing
// that the reader takes to a few thousand elements, so that only work growing faster than
// the drawing (or a hang) can pass the bound.
constexpr unsigned kElementLimit = 20000;

// The drawing read and, when it was, built into a part's geometry; 0 when both ended.
int FuzzReadAndBuild(std::string const& path)
{
    auto options = boost::make_shared<QVOptionInfo>();
    options->GetImpExpConfig()->SetImportElementLimit(kElementLimit);
    ScopedOptionInfo scope(options);
    DxfReadError error;
    DxfDataPtr const data = DxfDwgConvertor::ExtractPatList(path, DxfDwgConvertor::KindDxf, error);
    if (data) {
        boost::shared_ptr<PartCadData> const part =
            PatternLoopBuilder::BuildPartCadData(data->GetPatterns(), data->GetPolylines(), 1, 1);
        if (!part)
            return 1;
    } else if (error.GetTextId() == 0) {
        return 2;
    }
    return 0;
}

unsigned long EnvNumber(char const* name, unsigned long fallback)
{
    char const* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

// Far above what a drawing within the element limit takes in a test build.
constexpr std::chrono::seconds kPerInput{10};

} // namespace

TEST(DxfFuzz, MutatedDrawingsAreReadOrRefusedInTimeWithoutACrash)
{
    std::vector<std::vector<Pair>> seeds;
    for (auto const& entry : std::filesystem::directory_iterator(Testing::FixturePath("dxf"))) {
        if (entry.path().extension() != ".dxf" || entry.file_size() > 8000)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string const text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<Pair> pairs = PairsOf(text);
        if (!pairs.empty())
            seeds.push_back(std::move(pairs));
    }
    ASSERT_GT(seeds.size(), 10u);

    unsigned const seed = static_cast<unsigned>(EnvNumber("QV_FUZZ_SEED", 20261219));
    auto const budget = std::chrono::seconds(EnvNumber("QV_FUZZ_SECONDS", 5));
    Mutator mutator(seed, seeds);
    Testing::TempDir dir;
    std::string const path = (dir.Path() / "input.dxf").string();
    auto const begin = std::chrono::steady_clock::now();
    int inputs = 0;
    while (std::chrono::steady_clock::now() - begin < budget) {
        std::string const text = mutator.Next();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        ++inputs;
        Testing::BoundedResult const run = Testing::RunBounded([&] { return FuzzReadAndBuild(path); }, kPerInput);
        if (run.ended && run.code == 0)
            continue;
        std::filesystem::path const kept = std::filesystem::temp_directory_path() /
                                           ("qv-fuzz-" + std::to_string(seed) + "-" + std::to_string(inputs) + ".dxf");
        std::ofstream(kept, std::ios::binary) << text;
        FAIL() << "input " << inputs << " of seed " << seed << " (kept as " << kept.string() << ") "
               << (run.ended ? "ended with " + std::to_string(run.code) : std::string("had no end within the bound"))
               << " after " << run.took.count() << " ms";
    }
    RecordProperty("inputs", inputs);
}

} // namespace fuzz
