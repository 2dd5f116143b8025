#pragma once
// Tests: what a printed PDF shows, read back with the system's tools: its text (pdftotext),
// and its pages rasterised (pdftoppm) as grey pixels whose bar codes zbar reads. The test
// executable links zbar and libpng.
#include "testsupport/TempDir.h"
#include "utility/ProcessSpawner.h"

#include <png.h>
#include <zbar.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Quorvant::Testing {

// A page's PNG as grey pixels.
struct GreyPage {
    unsigned width = 0, height = 0;
    std::vector<unsigned char> pixels;

    explicit GreyPage(const std::filesystem::path& file)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, file.c_str()))
            return;
        image.format = PNG_FORMAT_GRAY;
        pixels.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
            pixels.clear();
            return;
        }
        width = image.width;
        height = image.height;
    }

    // The text of the one symbol zbar reads in the box (pixels of the page), padded with white;
    // the symbology's name before a colon. The dark pixels of the box go to `ink` when given.
    std::string Decode(int x0, int y0, int x1, int y1, int* ink = nullptr) const
    {
        const unsigned margin = 40;
        const unsigned w = static_cast<unsigned>(x1 - x0) + 2 * margin, h = static_cast<unsigned>(y1 - y0) + 2 * margin;
        std::vector<unsigned char> padded(static_cast<size_t>(w) * h, 0xFF);
        int dark = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char v = pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)];
                padded[static_cast<size_t>(y - y0 + margin) * w + static_cast<size_t>(x - x0) + margin] = v;
                dark += v < 128;
            }
        if (ink)
            *ink = dark;
        const std::vector<std::string> symbols = Scan(padded, w, h);
        return symbols.empty() ? std::string() : symbols.front();
    }
    // Every symbol zbar reads on the whole page, in its order.
    std::vector<std::string> DecodeAll() const { return Scan(pixels, width, height); }

    static std::vector<std::string> Scan(const std::vector<unsigned char>& grey, unsigned w, unsigned h)
    {
        std::vector<std::string> texts;
        if (grey.empty())
            return texts;
        zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
        zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
        zbar::zbar_image_t* image = zbar::zbar_image_create();
        zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
        zbar::zbar_image_set_size(image, w, h);
        zbar::zbar_image_set_data(image, grey.data(), grey.size(), nullptr);
        if (zbar::zbar_scan_image(scanner, image) > 0)
            for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image); symbol;
                 symbol = zbar::zbar_symbol_next(symbol))
                texts.push_back(std::string(zbar::zbar_get_symbol_name(zbar::zbar_symbol_get_type(symbol))) + ":" +
                                std::string(zbar::zbar_symbol_get_data(symbol), zbar::zbar_symbol_get_data_length(symbol)));
        zbar::zbar_image_destroy(image);
        zbar::zbar_image_scanner_destroy(scanner);
        return texts;
    }
};

class PrintedPdf {
public:
    static constexpr std::chrono::seconds ToolBound{60};

    explicit PrintedPdf(std::filesystem::path pdf) : m_pdf(std::move(pdf)) {}

    // The text of every page; empty when pdftotext fails.
    std::string Text() const
    {
        const std::filesystem::path text = m_dir / "text.txt";
        if (ProcessSpawner::Run({"pdftotext", "-layout", m_pdf.string(), text.string()}, ToolBound) != 0)
            return {};
        std::ifstream in(text, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The pages rasterised at the resolution, in page order; none when pdftoppm fails.
    std::vector<GreyPage> Pages(int dpi = 300) const
    {
        std::vector<GreyPage> pages;
        const std::string prefix = (m_dir / "page").string();
        if (ProcessSpawner::Run({"pdftoppm", "-r", std::to_string(dpi), "-png", m_pdf.string(), prefix}, ToolBound) != 0)
            return pages;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
            if (entry.path().extension() == ".png")
                files.push_back(entry.path());
        // pdftoppm pads the page numbers to one width, so names sort in page order.
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            pages.emplace_back(file);
        return pages;
    }
    // Every bar code read on the pages, "<symbology>:<text>", page by page.
    std::vector<std::string> BarCodes(int dpi = 300) const
    {
        std::vector<std::string> codes;
        for (const GreyPage& page : Pages(dpi)) {
            const std::vector<std::string> found = page.DecodeAll();
            codes.insert(codes.end(), found.begin(), found.end());
        }
        return codes;
    }

private:
    std::filesystem::path m_pdf;
    TempDir m_dir;
};

} // namespace Quorvant::Testing
