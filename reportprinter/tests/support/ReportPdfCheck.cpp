/*
 * Reads a finished PDF back through pdftotext and pdftoppm. The constructor runs pdftotext once
 * and keeps the words and page count, which WordsIn and TextIn then filter without another run,
 * while Page starts pdftoppm at each call. PointSize needs a reference for the face, so
 * BoxPerPoint sets a sample with Pango into a small PDF and reads it through the same ReadWords.
 * Sample and report are thus measured alike, and their box heights can be compared.
 */
#include "reportprinter/tests/support/ReportPdfCheck.h"

#include "utility/ProcessSpawner.h"
#include "utility/UnitHelper.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <regex>

namespace Quorvant::Testing {

namespace {

constexpr std::chrono::seconds ToolBound{60};

std::string Unescape(std::string text)
{
    // &amp; has to come last: the text "&amp;lt;" then ends as "&lt;", whereas decoding it first
    // would leave a fresh "&lt;" that turns into "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::char_traits<char>::length(from), to);
    return text;
}

// The words of `pdftotext -bbox` of the file; the page count through `pages`.
std::vector<PdfWord> ReadWords(const std::filesystem::path& pdf, const std::filesystem::path& html, int& pages)
{
    std::vector<PdfWord> words;
    pages = 0;
    if (ProcessSpawner::Run({"pdftotext", "-bbox", pdf.string(), html.string()}, ToolBound) != 0)
        return words;
    std::ifstream in(html, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // One pattern finds both tags in document order. The page branch has no groups, so an
    // unmatched group 1 marks a page. A "<" inside a word arrives as "&lt;", which is why [^<]*
    // reaches the whole word.
    static const std::regex token(R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (!m[1].matched) {
            ++pages;
            continue;
        }
        PdfWord word;
        // The page tag precedes its words, so the counter already holds their page, from 1.
        word.page = pages;
        word.xMin = std::strtod(m[1].str().c_str(), nullptr);
        word.yMin = std::strtod(m[2].str().c_str(), nullptr);
        word.xMax = std::strtod(m[3].str().c_str(), nullptr);
        word.yMax = std::strtod(m[4].str().c_str(), nullptr);
        word.text = Unescape(m[5].str());
        words.push_back(word);
    }
    return words;
}

// The box height per point of the face: "Hg" set at 100 points into a PDF and read back.
double BoxPerPoint(const std::string& face)
{
    static std::mutex lock;
    static std::map<std::string, double> known;
    // Held through the measurement too, so a second thread asking for the same face waits for the
    // result instead of measuring again.
    const std::lock_guard<std::mutex> guard(lock);
    if (const auto found = known.find(face); found != known.end())
        return found->second;
    const TempDir dir;
    const std::filesystem::path pdf = dir / "face.pdf";
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 600, 300);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, face.c_str());
    // An absolute size counts in surface units, which are points on a PDF surface, so the font
    // map's resolution cannot alter the 100.
    pango_font_description_set_absolute_size(desc, 100.0 * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, "Hg", -1);
    cairo_move_to(cr, 50, 50);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    // Dropping the last reference to the surface finishes the PDF; ReadWords must not run before
    // this.
    cairo_surface_destroy(surface);
    int pages = 0;
    const std::vector<PdfWord> words = ReadWords(pdf, dir / "face.html", pages);
    // A box 117 high gives 1.17 per point, and a word 14.04 high is then 12 points. Anything but
    // exactly one word gives 0, which is remembered as well and makes PointSize return 0.
    const double perPoint = words.size() == 1 ? words.front().Height() / 100.0 : 0.0;
    known[face] = perPoint;
    return perPoint;
}

} // namespace

ReportPdfCheck::ReportPdfCheck(std::filesystem::path pdf) : m_pdf(std::move(pdf))
{
    // Done in the body because m_pages is declared after m_words: in an initialiser for m_words,
    // the count would be overwritten by the default 0 of m_pages.
    m_words = ReadWords(m_pdf, m_dir / "words.html", m_pages);
}

double ReportPdfCheck::PointSize(const PdfWord& word, const std::string& face)
{
    const double perPoint = BoxPerPoint(face);
    return perPoint > 0 ? word.Height() / perPoint : 0.0;
}

std::vector<PdfWord> ReportPdfCheck::WordsIn(int page, double left, double top, double right, double bottom) const
{
    std::vector<PdfWord> found;
    // The edges belong to the box, so a word centred on the border of two adjoining boxes is found
    // in both.
    for (const PdfWord& word : m_words)
        if (word.page == page && word.CenterX() >= left && word.CenterX() <= right && word.CenterY() >= top &&
            word.CenterY() <= bottom)
            found.push_back(word);
    return found;
}

std::string ReportPdfCheck::TextIn(int page, double left, double top, double right, double bottom) const
{
    std::string text;
    for (const PdfWord& word : WordsIn(page, left, top, right, bottom))
        text += (text.empty() ? "" : " ") + word.text;
    return text;
}

CairoPixels ReportPdfCheck::Page(int page, int dpi) const
{
    const std::string prefix = (m_dir / ("page" + std::to_string(page) + "at" + std::to_string(dpi))).string();
    const std::string number = std::to_string(page);
    // With -singlefile the output is the prefix plus ".png" without a page number, the name read
    // below.
    if (ProcessSpawner::Run({"pdftoppm", "-r", std::to_string(dpi), "-f", number, "-l", number, "-singlefile", "-png",
                             m_pdf.string(), prefix},
                            ToolBound) != 0)
        return CairoPixels();
    return CairoPixels::ReadPng(prefix + ".png");
}

double ReportPdfCheck::Points(double templatePixels)
{
    // At a resolution of 96, a width of 794 becomes 595.5 points.
    return templatePixels * 72.0 / UnitHelper::GetResolution();
}

} // namespace Quorvant::Testing
