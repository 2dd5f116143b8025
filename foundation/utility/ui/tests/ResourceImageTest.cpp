// Toolbars, bitmaps, icons, cursors and the animation of the resource module.
#include "utility/ResourceModule.h"
#include "utility/ui/ResourceUi.h"

#include "AssertsFail.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/gifdecod.h>
#include <wx/mstream.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

// The module is loaded once for the whole suite and shared by its tests, so a test that unloads it
// has to load it again before it ends.
class ResourceImages : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Testing::FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }
};

struct Size {
    int w, h, depth;
};

// The documented bitmaps: id -> width, height, colour depth.
std::map<int, Size> DocumentedBitmaps()
{
    std::map<int, Size> t = {
        {128, {128, 16, 4}}, {129, {128, 16, 4}}, {453, {503, 385, 24}}, {460, {105, 70, 32}},
        {462, {105, 70, 32}}, {464, {105, 70, 32}}, {466, {105, 70, 32}}, {467, {105, 70, 32}},
        {468, {105, 70, 32}}, {490, {48, 16, 24}}, {516, {100, 100, 24}}, {518, {488, 98, 24}},
        {529, {224, 32, 24}}, {547, {224, 159, 24}}, {548, {220, 160, 24}}, {606, {256, 32, 24}},
        {5239, {80, 16, 24}},
    };
    const struct {
        Size size;
        std::vector<int> ids; // a negative entry -n closes a range from the entry before it
    } groups[] = {
        {{24, 16, 4}, {405}}, {{32, 16, 4}, {424}}, {{40, 16, 4}, {403}}, {{48, 16, 4}, {402}},
        {{64, 16, 4}, {404, 406}}, {{64, 32, 4}, {425}}, {{48, 48, 4}, {400, 401}}, {{16, 16, 24}, {576}},
        {{32, 16, 24}, {436, 493}},
        {{24, 24, 24}, {546, 550, 554, 555, 560, 561, 578, 586, 587, 591, 596, -598, 5240, -5268}},
        {{48, 16, 24}, {552}}, {{32, 32, 24}, {533, -535, 567, 568}}, {{64, 16, 24}, {479, 607}},
        {{80, 16, 24}, {511, 575}}, {{96, 16, 24}, {488, 527}}, {{112, 16, 24}, {486}}, {{64, 32, 24}, {477}},
        {{128, 16, 24}, {491}}, {{48, 48, 24}, {562, 563, 566, 581, -584}}, {{176, 16, 24}, {489}},
        {{208, 16, 24}, {549}}, {{64, 64, 24}, {600}}, {{128, 32, 24}, {487}}, {{65, 64, 24}, {604}},
        {{160, 32, 24}, {517}}, {{368, 16, 24}, {495}}, {{192, 32, 24}, {528}}, {{224, 32, 24}, {522, 542}},
        {{464, 16, 24}, {423}}, {{128, 64, 24}, {602, 605}}, {{448, 32, 24}, {471, 526}}, {{480, 32, 24}, {478}},
        {{256, 64, 24}, {601, 603}}, {{512, 32, 24}, {454}}, {{768, 32, 24}, {553}},
        {{488, 98, 24}, {520, 521, 551}}, {{900, 178, 24}, {536, 537, 5269, 5270}}, {{26, 26, 32}, {409}},
        {{256, 16, 32}, {411}}, {{448, 32, 32}, {412}}, {{220, 160, 32}, {512}},
    };
    for (const auto& g : groups) {
        // Starts again for each group, so a closing entry must follow a plain id of its own group.
        // In {596, -598} the id 596 is stored first and becomes last, then the range adds 597 and
        // 598.
        int last = 0;
        for (int id : g.ids) {
            if (id < 0) {
                // Begins one past last because that id is already stored: 5240 followed by -5268
                // adds 5241 to 5268, 28 more bitmaps of the same size.
                for (int i = last + 1; i <= -id; ++i)
                    t[i] = g.size;
            } else {
                t[id] = g.size;
                last = id;
            }
        }
    }
    return t;
}

// Bits per pixel from a PNG's header.
int PngDepth(const QvResImage& image)
{
    // A PNG opens with an 8-byte signature and a 4-byte chunk length, so the type of its header
    // chunk starts at byte 12. Width and height take bytes 16 to 23, and the two bytes read below
    // are 24 and 25, hence the minimum of 26.
    if (image.size < 26 || image.bytes[12] != 'I' || image.bytes[13] != 'H')
        return -1;
    const int bits = image.bytes[24];
    // The header gives bits per channel, or per palette index for type 3. With 8 bits, type 2
    // (red, green, blue) makes 24 and type 6 (with alpha) makes 32; a 4-bit palette stays at 4.
    // Other types give -1, which equals no expected depth.
    switch (image.bytes[25]) {
    case 2: return 3 * bits;
    case 3: return bits;
    case 6: return 4 * bits;
    default: return -1;
    }
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    // Must come first: std::equal takes its length from the first image and would read past the
    // end of a smaller second one.
    if (a.GetSize() != b.GetSize())
        return false;
    // Three bytes a pixel, since wxImage keeps alpha in a separate buffer. Two pictures that
    // differ only in their transparency therefore count as the same.
    const size_t n = size_t(a.GetWidth()) * a.GetHeight() * 3;
    return std::equal(a.GetData(), a.GetData() + n, b.GetData());
}

// A cell drawn as a placeholder: a flat coloured square with its number printed on it. A
// drawing, even one cut to a 16-colour palette, spends more colours on a cell, or lies on a
// neutral ground (the image lists' mask grey, white, the panel colour or clear).
bool LooksLikePlaceholder(const wxImage& image, const wxRect& cell)
{
    // Pixels per colour, the colour packed as red, green and blue. Pixels with an alpha below 128
    // are left out, so a clear ground does not count as a colour.
    std::map<unsigned, int> colours;
    // GetBottom and GetRight name the last row and column inside the rectangle, so the + 1 is
    // needed to include them.
    for (int y = cell.y; y < cell.GetBottom() + 1; ++y)
        for (int x = cell.x; x < cell.GetRight() + 1; ++x)
            if (!image.HasAlpha() || image.GetAlpha(x, y) >= 128)
                ++colours[unsigned(image.GetRed(x, y)) << 16 | image.GetGreen(x, y) << 8 | image.GetBlue(x, y)];
    // A wholly clear cell leaves the map empty and must return here, because max_element would
    // give end() and the code below reads through it. More than six colours count as a drawing.
    if (colours.empty() || colours.size() > 6)
        return false;
    const auto most = std::max_element(colours.begin(), colours.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    const int channels[] = {int(most >> 16), int(most >> 8 & 0xff), int(most & 0xff)};
    // The gap between the strongest and the weakest channel of the commonest colour tells a
    // coloured ground from a neutral one. The green 125, 242, 109 gives 242 - 109 = 133 and counts
    // as a placeholder; any grey gives 0.
    return *std::max_element(std::begin(channels), std::end(channels)) -
               *std::min_element(std::begin(channels), std::end(channels)) >= 40;
}

// The cells a person sees one at a time: the squares of a strip, the 16-pixel images of the
// strips cut so whatever their height, or the picture whole.
std::vector<wxRect> CellsOf(int id, const wxImage& image)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    // Side 0 means that the picture is taken whole. A 128 x 32 strip has no remainder and a ratio
    // of 4, so its cells are 32 wide; 105 x 70 leaves a remainder and a 64 x 64 square has a ratio
    // of 1, so both stay in one piece.
    const int side = id == 128 || id == 129 || id == 411 || id == 490 || id == 5239 ? 16
                     : w % h == 0 && w / h >= 2                                     ? h
                                                                                    : 0;
    if (side == 0)
        return {wxRect(0, 0, w, h)};
    std::vector<wxRect> cells;
    // A rest narrower than one cell is dropped, which keeps each rectangle inside the image.
    for (int x = 0; x + side <= w; x += side)
        cells.emplace_back(x, 0, side, std::min(side, h));
    return cells;
}

TEST_F(ResourceImages, EveryBitmapAtItsSizeAndDepth)
{
    const auto documented = DocumentedBitmaps();
    // The table is a map, so an id entered twice would merge silently; the count reveals that
    // before the bitmaps are looked at.
    ASSERT_EQ(documented.size(), 124u);
    for (const auto& [id, size] : documented) {
        SCOPED_TRACE(id);
        const wxBitmap bitmap = ResourceUi::LoadBitmap(id);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(bitmap.GetWidth(), size.w);
        EXPECT_EQ(bitmap.GetHeight(), size.h);
        const auto images = ResourceModule::FindImages(QV_RES_BITMAP, id);
        ASSERT_EQ(images.size(), 1u);
        // The depth is recorded twice, in the PNG's own header and in the module's entry for it,
        // and both have to agree with the table.
        EXPECT_EQ(PngDepth(images[0]), size.depth);
        EXPECT_EQ(images[0].depth, size.depth);
        // Only the 32-bit bitmaps may have an alpha channel once decoded; the 4-bit and 24-bit
        // ones must come out without one.
        EXPECT_EQ(ResourceUi::LoadImage(QV_RES_BITMAP, id).HasAlpha(), size.depth == 32);
    }
    // ... and no other bitmap.
    int count = 0;
    // Tries the whole range of 16-bit ids, so a bitmap that is in the module but not in the table
    // raises the count above 124.
    for (int id = 0; id <= 65535; ++id)
        count += ResourceModule::Find(QV_RES_BITMAP, id) != nullptr;
    EXPECT_EQ(count, 124);
}

TEST_F(ResourceImages, CellsOfEveryStripDiffer)
{
    for (const auto& [id, size] : DocumentedBitmaps()) {
        // Only strips of at least two square cells have something to compare. A 65 x 64 bitmap
        // fails the first condition, a 24 x 24 one the second.
        if (size.w % size.h != 0 || size.w / size.h < 2)
            continue;
        const wxImage strip = ResourceUi::LoadImage(QV_RES_BITMAP, id);
        std::vector<wxImage> cells;
        for (int x = 0; x < size.w; x += size.h)
            cells.push_back(strip.GetSubImage(wxRect(x, 0, size.h, size.h)));
        // Compares each pair once by starting j behind i. Four cells make six comparisons, and a
        // cell is not held against itself.
        for (size_t i = 0; i < cells.size(); ++i)
            for (size_t j = i + 1; j < cells.size(); ++j)
                EXPECT_FALSE(SamePixels(cells[i], cells[j])) << id << ": cells " << i << " and " << j;
    }
    // Strips cut into 16 x 16 cells, whatever their own height.
    for (int id : {128, 129, 490, 5239, 411}) {
        const wxImage strip = ResourceUi::LoadImage(QV_RES_BITMAP, id);
        // Compares neighbours only, each cell with the one to its left, so the walk starts at the
        // second cell.
        for (int x = 16; x + 16 <= strip.GetWidth(); x += 16)
            EXPECT_FALSE(SamePixels(strip.GetSubImage(wxRect(x - 16, 0, 16, 16)), strip.GetSubImage(wxRect(x, 0, 16, 16))))
                << id << " at " << x;
    }
}

TEST_F(ResourceImages, NoPictureIsAPlaceholder)
{
    for (const auto& [id, size] : DocumentedBitmaps()) {
        const wxImage image = ResourceUi::LoadImage(QV_RES_BITMAP, id);
        ASSERT_TRUE(image.IsOk()) << id;
        for (const wxRect& cell : CellsOf(id, image))
            EXPECT_FALSE(LooksLikePlaceholder(image, cell)) << "bitmap " << id << ", cell at " << cell.x;
    }
    for (int id : {128, 130, 508, 509, 510, 511, 512, 513, 514})
        for (const QvResImage& stored : ResourceModule::FindImages(QV_RES_ICON, id)) {
            // Decodes the stored bytes themselves, so that each image of the group is judged.
            // LoadIcon would not do: its bundle holds one icon for each size, while group 130
            // stores two depths of the same size.
            wxMemoryInputStream stream(stored.bytes, stored.size);
            const wxImage image(stream, wxBITMAP_TYPE_PNG);
            ASSERT_TRUE(image.IsOk()) << id;
            EXPECT_FALSE(LooksLikePlaceholder(image, wxRect(image.GetSize()))) << "icon " << id << ", " << stored.width;
        }
    // Each cursor shows its own drawing.
    std::vector<wxImage> cursors;
    for (int id = 497; id <= 506; ++id) {
        cursors.push_back(ResourceUi::LoadImage(QV_RES_CURSOR, id));
        // The list is filled in id order from 497, so an earlier cursor stands at its id minus
        // 497. SamePixels ignores alpha, so the drawings have to differ in colour and not just in
        // their clear parts.
        for (int other = 497; other < id; ++other)
            EXPECT_FALSE(SamePixels(cursors[size_t(other - 497)], cursors.back())) << "cursors " << other << " and " << id;
    }
}

// A numbered square is known as one, so the test above would catch a placeholder put back.
TEST_F(ResourceImages, PlaceholderCellsAreRecognised)
{
    wxImage square(16, 16);
    // The two strokes below cover 16 pixels each, which leaves 224 of 256 in this green. With
    // three colours in all and a channel gap of 133 the square meets both conditions for a
    // placeholder.
    square.SetRGB(wxRect(0, 0, 16, 16), 125, 242, 109);
    square.SetRGB(wxRect(5, 4, 2, 8), 0, 0, 0);
    square.SetRGB(wxRect(9, 4, 2, 8), 41, 80, 36);
    EXPECT_TRUE(LooksLikePlaceholder(square, wxRect(0, 0, 16, 16)));
    // A drawing in few colours on the mask grey is none.
    wxImage drawn(16, 16);
    // The grey keeps 156 pixels, against 64 blue and 36 white. Three colours pass the limit of
    // six, so it is the grey's channel gap of 0 alone that makes this a drawing.
    drawn.SetRGB(wxRect(0, 0, 16, 16), 192, 192, 192);
    drawn.SetRGB(wxRect(3, 3, 10, 10), 31, 78, 140);
    drawn.SetRGB(wxRect(5, 5, 6, 6), 255, 255, 255);
    EXPECT_FALSE(LooksLikePlaceholder(drawn, wxRect(0, 0, 16, 16)));
}

TEST_F(ResourceImages, Toolbars)
{
    // The ids in the order of the bar, with 0 for a separator: eight tools and two separators.
    const std::vector<int> order = {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57664};
    const std::map<int, std::pair<std::string, std::string>> help = {
        {57600, {"New", "Create a new document"}},
        {57643, {"Undo", "Undo the last action"}},
    };
    for (int id : {128, 129}) {
        SCOPED_TRACE(id);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "toolbar");
        wxToolBar* bar = frame->CreateToolBar();
        ASSERT_TRUE(ResourceUi::FillToolBar(bar, id));
        // The count of a wxToolBar includes its separators, so it is compared with the full list
        // of ten.
        ASSERT_EQ(bar->GetToolsCount(), order.size());
        const wxImage strip = ResourceUi::LoadImage(QV_RES_BITMAP, id);
        int cell = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
            if (order[i] == 0) {
                EXPECT_TRUE(tool->IsSeparator()) << i;
                // A separator uses up no cell of the strip, so cell stays as it is. The tool at
                // position 4 therefore shows cell 3, cut out at x = 48.
                continue;
            }
            EXPECT_EQ(tool->GetId(), order[i]);
            const wxImage shown = tool->GetNormalBitmap().ConvertToImage();
            EXPECT_TRUE(SamePixels(shown, strip.GetSubImage(wxRect(cell * 16, 0, 16, 16)))) << "tool " << i << ", cell " << cell;
            ++cell;
            std::string text;
            ASSERT_TRUE(ResourceModule::LoadString(order[i], text));
            // The expected help comes from the command's own string, split by the module. That
            // alone would miss a wrong string or a wrong split, so the words of command 57600 are
            // also spelled out after the loop.
            const CommandText parts = ResourceModule::SplitCommandText(text);
            EXPECT_FALSE(parts.tooltip.empty());
            EXPECT_EQ(tool->GetShortHelp().utf8_string(), parts.tooltip);
            EXPECT_EQ(tool->GetLongHelp().utf8_string(), parts.prompt);
        }
        EXPECT_EQ(cell, 8);
        EXPECT_EQ(bar->FindById(57600)->GetShortHelp(), "New");
        EXPECT_EQ(bar->FindById(57600)->GetLongHelp(), "Create a new document");
        // An id without a toolbar must be reported through the return value.
        EXPECT_FALSE(ResourceUi::FillToolBar(bar, 130));
        frame->Destroy();
    }
    // Destroy only queues a frame for deletion, so pending work gets a turn before the test ends.
    wxYield();
}

TEST_F(ResourceImages, IconGroups)
{
    // Pairs of width and colour depth in the order in which the module stores them; comparing
    // vectors makes that order part of the check.
    const std::map<int, std::vector<std::pair<int, int>>> groups = {
        {128, {{256, 32}, {64, 32}, {48, 32}, {32, 32}, {24, 32}, {16, 32}}},
        {130, {{32, 4}, {32, 8}, {16, 4}, {16, 8}}},
        {508, {{24, 32}, {16, 32}}}, {509, {{24, 32}, {16, 32}}}, {510, {{24, 32}, {16, 32}}},
        {511, {{16, 32}}}, {512, {{16, 32}}}, {513, {{16, 32}}}, {514, {{16, 32}}},
    };
    size_t images = 0;
    for (const auto& [id, expected] : groups) {
        SCOPED_TRACE(id);
        std::vector<std::pair<int, int>> stored;
        // A set, because a bundle has one icon for each size: group 130 stores four images in two
        // sizes, so two icons are expected from it.
        std::set<int> sizes;
        for (const QvResImage& image : ResourceModule::FindImages(QV_RES_ICON, id)) {
            EXPECT_EQ(image.width, image.height);
            EXPECT_EQ(PngDepth(image), image.depth);
            stored.emplace_back(image.width, image.depth);
            sizes.insert(image.width);
        }
        EXPECT_EQ(stored, expected);
        images += stored.size();
        const wxIconBundle bundle = ResourceUi::LoadIcon(id);
        ASSERT_EQ(bundle.GetIconCount(), sizes.size());
        for (int s : sizes) {
            // FALLBACK_NONE turns off the search for a near size, so a missing size gives an
            // invalid icon instead of passing with another one.
            const wxIcon icon = bundle.GetIcon(wxSize(s, s), wxIconBundle::FALLBACK_NONE);
            ASSERT_TRUE(icon.IsOk()) << s;
            EXPECT_EQ(icon.GetWidth(), s);
        }
    }
    // Six images in group 128, four in 130, two each in 508 to 510 and one each in 511 to 514: 6 +
    // 4 + 6 + 4 = 20.
    EXPECT_EQ(images, 20u);
    // The hint icon of many dialogs.
    const wxIconBundle hint = ResourceUi::LoadIcon(509);
    EXPECT_TRUE(hint.GetIcon(wxSize(24, 24), wxIconBundle::FALLBACK_NONE).IsOk());
    EXPECT_TRUE(hint.GetIcon(wxSize(16, 16), wxIconBundle::FALLBACK_NONE).IsOk());
}

TEST_F(ResourceImages, Cursors)
{
    for (int id = 497; id <= 506; ++id) {
        SCOPED_TRACE(id);
        const auto images = ResourceModule::FindImages(QV_RES_CURSOR, id);
        ASSERT_EQ(images.size(), 1u);
        const wxImage image = ResourceUi::LoadImage(QV_RES_CURSOR, id);
        EXPECT_EQ(image.GetSize(), wxSize(32, 32));
        const wxCursor cursor = ResourceUi::LoadCursor(id);
        ASSERT_TRUE(cursor.IsOk());
        // The hotspot is a pixel of the 32 x 32 image, so both coordinates must lie in 0 to 31.
        EXPECT_TRUE(images[0].hotspotX >= 0 && images[0].hotspotX < 32 && images[0].hotspotY >= 0 && images[0].hotspotY < 32);
        // GTK tells the hotspot only where the display keeps it with the cursor's image.
        if (cursor.GetHotSpot() != wxDefaultPosition) {
            EXPECT_EQ(cursor.GetHotSpot(), wxPoint(images[0].hotspotX, images[0].hotspotY));
        }
        // Black, white and clear only.
        ASSERT_TRUE(image.HasAlpha());
        std::set<unsigned> colours;
        int clear = 0;
        // The colour stored under a fully clear pixel is not visible and is left out. A half-clear
        // pixel does count, so a soft edge in grey would add a third colour and fail the
        // comparison below.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (image.GetAlpha(x, y) == 0)
                    ++clear;
                else
                    colours.insert(image.GetRed(x, y) << 16 | image.GetGreen(x, y) << 8 | image.GetBlue(x, y));
        EXPECT_EQ(colours, (std::set<unsigned>{0x000000, 0xffffff}));
        EXPECT_GT(clear, 0);
    }
}

TEST_F(ResourceImages, Animation558)
{
    const auto images = ResourceModule::FindImages(QV_RES_ANIMATION, 558);
    ASSERT_EQ(images.size(), 1u);
    // The format is settled before the bytes are read as a GIF.
    ASSERT_EQ(images[0].format, QV_IMAGE_GIF);
    // The length is passed because the image bytes are not a terminated string.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(images[0].bytes), 6), "GIF89a");
    wxMemoryInputStream stream(images[0].bytes, images[0].size);
    wxGIFDecoder decoder;
    ASSERT_EQ(decoder.LoadGIF(stream), wxGIF_OK);
    EXPECT_EQ(decoder.GetAnimationSize(), wxSize(214, 15));
    // A single frame would load just as well but would not move.
    EXPECT_GT(decoder.GetFrameCount(), 1u);
    const wxAnimation animation = ResourceUi::LoadAnimation(558);
    ASSERT_TRUE(animation.IsOk());
    EXPECT_EQ(animation.GetSize(), wxSize(214, 15));
}

// A button's cell of a strip drawn on a plain background (the knowledge base's library strip,
// no alpha) shows the ribbon through that background; a strip with alpha keeps its own; a
// cell the strip lacks is blank and transparent.
TEST_F(ResourceImages, StripCellsForButtonsHaveATransparentBackground)
{
    // Strips 487 and 553 are 24 bits deep and have no alpha, so their background must be made
    // clear; 412 has 32 bits and brings its own.
    const struct {
        int bitmap, index, size;
    } strips[] = {{487, 1, 32}, {553, 0, 32}, {412, 2, 32}};
    for (const auto& strip : strips) {
        const wxBitmap whole = ResourceUi::LoadBitmap(strip.bitmap);
        ASSERT_TRUE(whole.IsOk()) << strip.bitmap;
        const wxImage cell = ResourceUi::StripCell(whole, strip.index, strip.size).ConvertToImage();
        ASSERT_EQ(cell.GetSize(), wxSize(strip.size, strip.size)) << strip.bitmap;
        ASSERT_TRUE(cell.HasAlpha()) << strip.bitmap;
        EXPECT_EQ(cell.GetAlpha(0, 0), 0) << strip.bitmap << ": the corner shows the ribbon";
        int opaque = 0;
        for (int y = 0; y < strip.size; ++y)
            for (int x = 0; x < strip.size; ++x)
                opaque += cell.GetAlpha(x, y) == 255;
        // Guards against clearing too much: a 32 x 32 cell has 1024 pixels, 1024 / 20 is 51 in
        // whole numbers, so at least 52 must stay fully opaque.
        EXPECT_GT(opaque, strip.size * strip.size / 20) << strip.bitmap << ": the picture itself stays";
    }
    // This strip is 128 pixels wide and so has cells 0 to 3 of 32 pixels; index 9 lies well past
    // its end.
    const wxImage missing = ResourceUi::StripCell(ResourceUi::LoadBitmap(487), 9, 32).ConvertToImage();
    ASSERT_EQ(missing.GetSize(), wxSize(32, 32));
    // The order matters: GetAlpha may only be asked of an image that has an alpha channel.
    EXPECT_TRUE(missing.HasAlpha() && missing.GetAlpha(16, 16) == 0);
}

// A missing id has to give an empty or invalid object, so that a caller can test the result; the
// assertion handler set for the suite also turns a wx assertion on the way into a failure.
TEST_F(ResourceImages, AbsentImages)
{
    EXPECT_FALSE(ResourceUi::LoadBitmap(1).IsOk());
    EXPECT_FALSE(ResourceUi::LoadBitmap(497).IsOk()); // a cursor's id is not a bitmap's
    EXPECT_TRUE(ResourceUi::LoadIcon(1).IsEmpty());
    EXPECT_FALSE(ResourceUi::LoadCursor(1).IsOk());
    EXPECT_FALSE(ResourceUi::LoadAnimation(1).IsOk());
}

TEST_F(ResourceImages, WithoutAModuleEverythingIsAbsent)
{
    ResourceModule::Unload();
    EXPECT_FALSE(ResourceUi::LoadBitmap(128).IsOk());
    EXPECT_TRUE(ResourceUi::LoadIcon(128).IsEmpty());
    EXPECT_FALSE(ResourceUi::LoadCursor(497).IsOk());
    EXPECT_FALSE(ResourceUi::LoadAnimation(558).IsOk());
    EXPECT_FALSE(ResourceUi::LoadMenu(130));
    EXPECT_FALSE(ResourceUi::LoadMenuBar(130));
    EXPECT_FALSE(ResourceUi::LoadAccelerators(128).IsOk());
    // A real toolbar, so that the false result comes from the unloaded module and not from a
    // missing bar.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "toolbar");
    EXPECT_FALSE(ResourceUi::FillToolBar(frame->CreateToolBar(), 128));
    frame->Destroy();
    // The suite loads the module only once, so it has to be put back for tests that run later. The
    // checks above use EXPECT and not ASSERT, so that a failed one cannot leave the test before
    // this line.
    ASSERT_TRUE(ResourceModule::Load());
}

} // namespace
} // namespace Quorvant
