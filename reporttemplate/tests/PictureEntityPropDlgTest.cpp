// The static and dynamic picture property dialogs without their windows: the chosen file in
// the frame, whole pictures stored by OK, refused files and thickness texts, and the binding.
#include "reporttemplate/dialogs/DynImgEntityPropPresenter.h"
#include "reporttemplate/dialogs/PictureFileReader.h"
#include "reporttemplate/dialogs/StaticImgEntityPropPresenter.h"
#include "reporttemplate/dialogs/ThicknessValue.h"
#include "reporttemplate/tests/FakeChoosers.h"
#include "testsupport/TempDir.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/ResourceModule.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

const unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A file of `size` bytes that starts like a PNG; the bytes after the signature count up.
std::vector<unsigned char> WriteFile(const std::filesystem::path& path, size_t size)
{
    std::vector<unsigned char> bytes(size);
    // Index 8 holds 56 and index 264 holds 57 (264 * 7 + 1 = 1849, modulo 256): the i / 251 term
    // breaks the 256-byte period that i * 7 alone would have, so a block that is repeated, dropped
    // or swapped shows in a byte comparison.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = i < sizeof kPngSignature ? kPngSignature[i] : static_cast<unsigned char>(i * 7 + i / 251);
    // Binary mode keeps the newline bytes of the signature from being translated on Windows. The
    // stream closes when the function returns, so the caller finds the complete file on disk.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

ImgDataPtr StoredImage()
{
    ImgDataPtr image(new ImgData);
    // The array counts its terminating zero, so the stored picture is 9 bytes long.
    const char bytes[] = "BMstored";
    void* data = std::malloc(sizeof bytes);
    std::memcpy(data, bytes, sizeof bytes);
    image->SetData(data);
    image->SetSize(sizeof bytes);
    image->SetExt("bmp");
    return image;
}

StaticImgEntityPtr MakeStaticImg(bool withImage)
{
    StaticImgEntityPtr e(new StaticImgEntity);
    e->SetName("Logo");
    e->IsShowBorder(1);
    e->SetBorderThickness(2);
    e->SetBorderStyle(LINE_STYLE_SOLID);
    e->SetBorderColor(RGB(3, 3, 3));
    if (withImage)
        e->SetImgData(StoredImage());
    // Cleared last, after the setters, so that a flag of 1 seen later in a test can only come from
    // the dialog.
    e->SetModified(0);
    return e;
}

DynImgEntityPtr MakeDynImg(tagBindItemType type)
{
    DynImgEntityPtr e(new DynImgEntity);
    e->SetName("Preview");
    e->IsShowBorder(0);
    e->SetBorderThickness(1);
    e->SetBorderStyle(LINE_STYLE_DOTTED);
    e->SetBorderColor(RGB(5, 5, 5));
    e->SetBindItemType(type);
    e->SetModified(0);
    return e;
}

BindItemListPtr PictureItems()
{
    BindItemListPtr items(new BindItemList);
    items->emplace_back(new BindItem(BIND_SHEET_PREVIEW, BIND_KIND_PICTURE, "Sheet Preview"));
    return items;
}

class PictureEntityPropDlg : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
        m_sink->SetEchoToStderr(false);
    }

    std::vector<MessageRequest> Messages() const { return m_sink->Messages(); }

    TempDir m_dir;
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    // Declared after m_sink because its initialiser uses it; members are destroyed in reverse, so
    // the scope ends while the sink is still alive.
    ScopedMessageSink m_scope{m_sink};
};

} // namespace

TEST_F(PictureEntityPropDlg, AChosenFileShowsAtOnceAndCancelKeepsTheStoredPicture)
{
    const StaticImgEntityPtr e = MakeStaticImg(true);
    const ImgDataPtr stored = e->GetImgData();
    StaticImgEntityPropPresenter dlg;
    dlg.Init(e);
    dlg.Open();
    // The same object, not an equal copy: until a file is chosen the frame shows the entity's own
    // picture.
    EXPECT_EQ(dlg.GetFrameImage(), stored);

    const std::vector<unsigned char> bytes = WriteFile(m_dir / "shot.PNG", 300);
    FakeFileChooser chooser;
    chooser.answer = (m_dir / "shot.PNG").string();
    ASSERT_TRUE(dlg.SelectImage(chooser));
    EXPECT_EQ(chooser.defaultExts.at(0), ".bmp");
    EXPECT_EQ(chooser.filters.at(0), "*.bmp|*.bmp|*.jpg|*.jpg|*.png|*.png|");
    EXPECT_EQ(dlg.GetChosenPath(), (m_dir / "shot.PNG").string());
    // The extension keeps the case of the file name and loses the dot.
    EXPECT_EQ(dlg.GetChosenExt(), "PNG");
    const ImgDataPtr shown = dlg.GetFrameImage();
    ASSERT_TRUE(shown);
    // Checked with ASSERT so that a shorter picture stops the test before memcmp reads past its
    // end.
    ASSERT_EQ(shown->GetSize(), 300);
    EXPECT_EQ(std::memcmp(shown->GetData(), bytes.data(), bytes.size()), 0);

    // Cancel: the dialog goes without Confirm.
    EXPECT_EQ(e->GetImgData(), stored);
    EXPECT_EQ(e->IsModified(), 0);
}

TEST_F(PictureEntityPropDlg, APictureWithoutDataAndWithoutAFileShowsAnEmptyFrame)
{
    StaticImgEntityPropPresenter dlg;
    dlg.Init(MakeStaticImg(false));
    dlg.Open();
    EXPECT_FALSE(dlg.GetFrameImage());

    // A cancelled chooser keeps it so.
    FakeFileChooser cancelled;
    EXPECT_FALSE(dlg.SelectImage(cancelled));
    EXPECT_FALSE(dlg.GetFrameImage());
}

TEST_F(PictureEntityPropDlg, OkStoresTheWholeFileAsANewPicture)
{
    const StaticImgEntityPtr e = MakeStaticImg(true);
    StaticImgEntityPropPresenter dlg;
    dlg.Init(e);
    dlg.Open();
    // 3 MiB, or 3,145,728 bytes, stays below the 4 MiB limit but is large enough that a read which
    // stops early would show in the size.
    const std::vector<unsigned char> bytes = WriteFile(m_dir / "big.png", 3 * 1024 * 1024);
    FakeFileChooser chooser;
    chooser.answer = (m_dir / "big.png").string();
    ASSERT_TRUE(dlg.SelectImage(chooser));
    EXPECT_TRUE(dlg.Confirm());
    const ImgDataPtr image = e->GetImgData();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->GetSize(), static_cast<int>(bytes.size()));
    EXPECT_EQ(std::memcmp(image->GetData(), bytes.data(), bytes.size()), 0);
    EXPECT_EQ(image->GetExt(), "png");
    EXPECT_EQ(e->IsModified(), 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PictureEntityPropDlg, OkWithoutAChosenFileLeavesThePictureAndTheFlag)
{
    const StaticImgEntityPtr e = MakeStaticImg(true);
    const ImgDataPtr stored = e->GetImgData();
    StaticImgEntityPropPresenter dlg;
    dlg.Init(e);
    dlg.Open();
    EXPECT_EQ(dlg.GetForm().thickness, "2");
    EXPECT_TRUE(dlg.Confirm());
    EXPECT_EQ(e->GetImgData(), stored);
    EXPECT_EQ(e->IsModified(), 0);
}

TEST_F(PictureEntityPropDlg, AFileTooLargeOrGoneIsRefusedAndNothingIsWritten)
{
    // A file of exactly the limit, 4,194,304 bytes, is accepted; over.png below has one byte more
    // and is refused.
    WriteFile(m_dir / "limit.bmp", static_cast<size_t>(PictureFileReader::MaxBytes));
    EXPECT_TRUE(PictureFileReader::Read((m_dir / "limit.bmp").string(), "bmp")) << "4 MiB is taken";

    struct Case {
        const char* name;
        size_t size;
        bool removeBeforeOk;
    };
    // SelectImage accepts all four, so each refusal comes from Confirm: two files above the limit,
    // one deleted between choosing and OK, and one without any bytes.
    for (const Case& c : {Case{"huge.png", 5 * 1024 * 1024, false}, Case{"over.png", 4 * 1024 * 1024 + 1, false},
             Case{"gone.png", 1000, true}, Case{"empty.png", 0, false}}) {
        m_sink->Clear();
        const StaticImgEntityPtr e = MakeStaticImg(true);
        const ImgDataPtr stored = e->GetImgData();
        StaticImgEntityPropPresenter dlg;
        dlg.Init(e);
        dlg.Open();
        const std::filesystem::path path = m_dir / c.name;
        WriteFile(path, c.size);
        FakeFileChooser chooser;
        chooser.answer = path.string();
        ASSERT_TRUE(dlg.SelectImage(chooser));
        if (c.removeBeforeOk)
            std::filesystem::remove(path);
        // An edit that would reach the entity if Confirm wrote the form before it had read the
        // picture. The form keeps it, so the second Confirm below stores it.
        dlg.GetForm().name = "Renamed";

        EXPECT_FALSE(dlg.Confirm()) << c.name << ": the dialog stays open";
        EXPECT_EQ(e->GetImgData(), stored) << c.name;
        EXPECT_EQ(e->GetName(), "Logo") << c.name << ": nothing is written";
        EXPECT_EQ(e->IsModified(), 0) << c.name;
        ASSERT_EQ(Messages().size(), 1u) << c.name;
        EXPECT_NE(Messages()[0].text.find(path.string()), std::string::npos) << Messages()[0].text;
        // The file is forgotten: the frame shows the stored picture, and OK now keeps it.
        EXPECT_EQ(dlg.GetFrameImage(), stored) << c.name;
        // The refusal has dropped the path, otherwise this OK would fail on the same file again.
        EXPECT_TRUE(dlg.Confirm()) << c.name;
        EXPECT_EQ(e->GetImgData(), stored) << c.name;
        EXPECT_EQ(e->GetName(), "Renamed") << c.name;
    }
}

TEST_F(PictureEntityPropDlg, AThicknessThatIsNoWholeNumberShowsOneMessageAndWritesNothing)
{
    // Fractions with either separator, a negative number, empty and blank text, trailing letters,
    // and a whole number above the int maximum of 2,147,483,647.
    for (const char* text : {"2,5", "2.5", "-1", "", " ", "3px", "99999999999"}) {
        m_sink->Clear();
        const StaticImgEntityPtr e = MakeStaticImg(true);
        StaticImgEntityPropPresenter dlg;
        dlg.Init(e);
        dlg.Open();
        dlg.GetForm().name = "Renamed";
        dlg.GetForm().thickness = text;
        EXPECT_FALSE(dlg.Confirm()) << '"' << text << '"';
        EXPECT_EQ(e->GetName(), "Logo") << '"' << text << '"';
        EXPECT_EQ(e->GetBorderThickness(), 2);
        EXPECT_EQ(e->IsModified(), 0);
        ASSERT_EQ(Messages().size(), 1u) << '"' << text << '"';
        EXPECT_EQ(Messages()[0].text, "The thickness must be a whole number of 0 or more.");

        DynImgEntityPropPresenter dyn;
        const DynImgEntityPtr d = MakeDynImg(BIND_SHEET_PREVIEW);
        dyn.Init(d, PictureItems());
        dyn.Open();
        dyn.GetForm().name = "Renamed";
        dyn.GetForm().thickness = text;
        EXPECT_FALSE(dyn.Confirm());
        EXPECT_EQ(d->GetName(), "Preview");
        EXPECT_EQ(d->IsModified(), 0);
        // The sink is not cleared between the two dialogs, so this is the static picture's message
        // plus one from the dynamic picture.
        EXPECT_EQ(Messages().size(), 2u);
    }

    StaticImgEntityPropPresenter dlg;
    const StaticImgEntityPtr e = MakeStaticImg(true);
    dlg.Init(e);
    dlg.Open();
    // Blanks around a valid number are ignored.
    dlg.GetForm().thickness = " 4 ";
    EXPECT_TRUE(dlg.Confirm());
    EXPECT_EQ(e->GetBorderThickness(), 4);
    EXPECT_EQ(e->IsModified(), 1);
}

TEST_F(PictureEntityPropDlg, TheDynamicPictureWritesOnlyWhatDiffers)
{
    DynImgEntityPropPresenter dlg;
    const DynImgEntityPtr e = MakeDynImg(BIND_SHEET_PREVIEW);
    dlg.Init(e, PictureItems());
    dlg.Open();
    const ComboChoice& binding = dlg.GetForm().binding;
    // One offered item plus the leading entry for no binding, whose data is -1.
    ASSERT_EQ(binding.GetCount(), 2);
    EXPECT_EQ(binding.GetEntries()[0].data, -1);
    EXPECT_EQ(binding.GetSelectedText(), "Sheet Preview");
    EXPECT_EQ(dlg.GetForm().border.Style().GetSelectedData(), LINE_STYLE_DOTTED);
    // OK on an untouched form leaves the modified flag at 0, which shows that unchanged values do
    // not count as a change.
    EXPECT_TRUE(dlg.Confirm());
    EXPECT_EQ(e->IsModified(), 0);

    FakeColorChooser chooser;
    chooser.answers = {RGB(50, 60, 70)};
    EXPECT_TRUE(dlg.ChooseBorderColor(chooser));
    // The colour chooser opens on the entity's current border colour.
    EXPECT_EQ(chooser.initials.at(0), RGB(5, 5, 5));
    // Entry 0 stands for no binding, so the next OK turns the sheet preview binding into
    // BIND_ITEM_NONE.
    dlg.GetForm().binding.SetSelection(0);
    EXPECT_TRUE(dlg.Confirm());
    EXPECT_EQ(e->GetBorderColor(), RGB(50, 60, 70));
    EXPECT_EQ(e->GetBindItemType(), BIND_ITEM_NONE);
    EXPECT_EQ(e->IsModified(), 1);
}

TEST_F(PictureEntityPropDlg, ADynamicPictureBoundToAnItemNotOfferedOpensOnTheEmptyEntry)
{
    DynImgEntityPropPresenter dlg;
    // PictureItems offers only the sheet preview, so this binding has no entry to select. OK then
    // writes what the combo shows, which clears the binding and counts as a change.
    const DynImgEntityPtr e = MakeDynImg(BIND_PART_NAME);
    dlg.Init(e, PictureItems());
    dlg.Open();
    EXPECT_EQ(dlg.GetForm().binding.GetSelection(), 0);
    EXPECT_TRUE(dlg.Confirm());
    EXPECT_EQ(e->GetBindItemType(), BIND_ITEM_NONE);
    EXPECT_EQ(e->IsModified(), 1);
}

TEST(ThicknessValueTest, NumberBoxValuesAreTruncatedTowardZeroWithinInt)
{
    struct Case {
        double value;
        int expected;
    };
    // Truncation and not rounding or floor: 2.9 gives 2 and -1.7 gives -1, where floor would give
    // -2. Values outside int must be caught before the cast, because converting such a double is
    // undefined in C++; they end at INT_MAX or INT_MIN, and NaN becomes 0.
    for (const Case& c : {Case{2.9, 2}, Case{0.99, 0}, Case{-1.7, -1}, Case{1e12, INT_MAX}, Case{-1e12, INT_MIN},
             Case{std::nan(""), 0}})
        EXPECT_EQ(ThicknessValue::Truncate(c.value), c.expected) << c.value;
}
