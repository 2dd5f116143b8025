#pragma once
// Tests: a printed report as a reader sees it. The words of every page with their boxes
// (pdftotext -bbox) and the type size each was set in; the pages as pixels (pdftoppm). Lengths
// are points from the top-left corner of the page.
#include "drawwrapper/tests/support/CairoPixels.h"
#include "testsupport/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Quorvant::Testing {

struct PdfWord {
    int page = 0; // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;

    double Height() const { return yMax - yMin; }
    double CenterX() const { return (xMin + xMax) / 2; }
    double CenterY() const { return (yMin + yMax) / 2; }
};

class ReportPdfCheck {
public:
    explicit ReportPdfCheck(std::filesystem::path pdf);

    // Every word of every page in the order pdftotext reads them; none when it fails.
    const std::vector<PdfWord>& Words() const { return m_words; }
    int PageCount() const { return m_pages; }

    // The size in points of the type a word is set in, from the height of its box: a reader
    // takes the box of a face's ascent and descent, the same share of the size at every size
    // (measured once per face on a text of a known size).
    static double PointSize(const PdfWord& word, const std::string& face = "Sans");
    // The words whose centre lies in the box of the page, joined by one blank, in reading order.
    std::string TextIn(int page, double left, double top, double right, double bottom) const;
    // The words of the page whose centre lies in the box.
    std::vector<PdfWord> WordsIn(int page, double left, double top, double right, double bottom) const;

    // The page rasterised at the resolution; 0 x 0 when pdftoppm fails.
    CairoPixels Page(int page, int dpi) const;

    // Template pixels (UnitHelper's resolution) as points, and points as pixels at a resolution.
    static double Points(double templatePixels);
    static int Pixels(double points, int dpi) { return static_cast<int>(points * dpi / 72.0 + 0.5); }

private:
    std::filesystem::path m_pdf;
    TempDir m_dir;
    std::vector<PdfWord> m_words;
    int m_pages = 0;
};

} // namespace Quorvant::Testing
