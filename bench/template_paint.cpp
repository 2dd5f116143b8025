// Repaints of a template page with 20 bar codes and 10 pictures of about 200 KiB each on a
// Cairo image surface: with the cache of decoded pictures and rendered bar codes, against
// decoding and rendering everything again on every paint (the cache emptied before each).
#include "reporttemplate/edit/CairoTplCanvas.h"
#include "reporttemplate/edit/ReportTplDrawer.h"
#include "reporttemplate/edit/TplImageCache.h"
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/StaticImgEntity.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Quorvant;

namespace {

// Fontconfig keeps its configuration for the life of the process (the test build's sanitizer).
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

constexpr int kPaperWidth = 793;
constexpr int kPaperHeight = 1122;

// Cairo hands over the PNG in pieces, so each call appends to the vector passed as the closure.
// Any status other than success would end the writing.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A PNG of noise, which does not compress: 226 x 226 pixels with alpha, about 200 KiB.
ImgDataPtr NoisePicture(unsigned seed)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 226, 226);
    // Cairo requires a flush before the pixels are changed directly, and the matching mark_dirty
    // call afterwards, so that it does not work from an outdated state.
    cairo_surface_flush(surface);
    // A fixed seed gives the same picture in every run, and a different seed gives a different
    // picture.
    std::mt19937 random(seed);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < 226; ++y) {
        // The stride is in bytes and may be more than 226 * 4, so the row address is worked out on
        // the byte pointer before the cast.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        // The alpha byte is always 255. ARGB32 holds colours multiplied by alpha, so at full alpha
        // any random colour value is valid.
        for (int x = 0; x < 226; ++x)
            row[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    cairo_surface_mark_dirty(surface);
    std::vector<unsigned char> bytes;
    cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    cairo_surface_destroy(surface);
    ImgDataPtr image = boost::make_shared<ImgData>();
    // The vector's memory goes when the function returns, so the image gets a block of its own.
    void* block = std::malloc(bytes.size());
    std::memcpy(block, bytes.data(), bytes.size());
    image->SetData(block);
    image->SetSize(static_cast<int>(bytes.size()));
    image->SetExt("png");
    return image;
}

ReportTplPagePtr MakePage()
{
    ReportTplPagePtr page = boost::make_shared<ReportTplPage>();
    page->SetPaperWidth(kPaperWidth);
    page->SetPaperHeight(kPaperHeight);
    page->SetLeftMargin(38);
    page->SetRightMargin(38);
    page->SetTopMargin(38);
    page->SetBottomMargin(38);
    TplEntityListPtr entities = boost::make_shared<TplEntityList>();
    // Two columns of ten codes. Code 19 lies at (400, 580) to (740, 630), which ends above the
    // pictures starting at 660. The contents differ, so no code can reuse another's rendering.
    for (int i = 0; i < 20; ++i) {
        BarCodeTplEntityPtr code = boost::make_shared<BarCodeTplEntity>();
        code->SetEntityRect({40 + (i % 2) * 360, 40 + (i / 2) * 60, 380 + (i % 2) * 360, 90 + (i / 2) * 60});
        code->SetContent("QV-" + std::to_string(100000 + i));
        entities->push_back(code);
    }
    // Two rows of five. Picture 9 ends at x = 755, exactly on the right margin (793 - 38). Each
    // index is also the seed, so the ten pictures differ.
    for (int i = 0; i < 10; ++i) {
        StaticImgEntityPtr picture = boost::make_shared<StaticImgEntity>();
        picture->SetEntityRect({40 + (i % 5) * 145, 660 + (i / 5) * 200, 175 + (i % 5) * 145, 840 + (i / 5) * 200});
        picture->SetImgData(NoisePicture(static_cast<unsigned>(i)));
        entities->push_back(picture);
    }
    page->SetTplEntityList(entities);
    page->SetEntityGroupList(boost::make_shared<EntityGroupList>());
    return page;
}

void Paint(benchmark::State& state, bool cached)
{
    const ReportTplPagePtr page = MakePage();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPaperWidth, kPaperHeight);
    CairoTplCanvas canvas(DrawTarget::OnSurface(surface));
    TplImageCache& cache = TplImageCache::GetInstance();
    // The cache is a single shared instance, so whatever an earlier benchmark left in it must go
    // before this one starts.
    cache.Clear();
    // The counts are read as a base here, so the counters report only this run's work.
    const int decoded = cache.GetDecodeCount(), rendered = cache.GetRenderCount();
    for (auto _ : state) {
        // Emptying is inside the timed loop, so its cost is part of the uncached figure. In the
        // cached case only the first pass has to fill the cache.
        if (!cached)
            cache.Clear();
        ReportTplDrawer::DrawReportTpl(page, canvas, {0, 0, kPaperWidth, kPaperHeight}, 1.0);
        // Completes any pending drawing within the pass that caused it.
        cairo_surface_flush(surface);
    }
    // With one decode per picture and one rendering per code after each emptying, 100 cached
    // paints give 10 and 20, and 100 uncached paints give 1,000 and 2,000.
    state.counters["decoded"] = cache.GetDecodeCount() - decoded;
    state.counters["rendered"] = cache.GetRenderCount() - rendered;
    cairo_surface_destroy(surface);
}

void BM_TemplatePaintCached(benchmark::State& state)
{
    Paint(state, true);
}

void BM_TemplatePaintUncached(benchmark::State& state)
{
    Paint(state, false);
}

} // namespace

// Both run 100 passes, so their counters can be compared directly, and the filling pass is one
// hundredth of the cached average.
BENCHMARK(BM_TemplatePaintCached)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemplatePaintUncached)->Iterations(100)->Unit(benchmark::kMillisecond);
