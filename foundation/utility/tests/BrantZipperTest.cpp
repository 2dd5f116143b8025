/*
 * Exercises packing, listing and unpacking on real files in a temporary folder that each test
 * creates for itself. Archives come from three sources: the packer under test, the zip command,
 * and libzip called directly for contents the packer would not produce, such as backslash names,
 * links or a damaged entry. The failure tests look at the folder afterwards as well as at the
 * return value, because a refused operation must leave existing files as they were. The unzip and
 * zip commands must be installed for some of the tests.
 */
#include "utility/BrantZipper.h"
#include "utility/FileHelper.h"
#include "utility/MessageSink.h"

#include "FileBytes.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

using Quorvant::BrantZipper;
using Quorvant::FileHelper;
namespace fs = std::filesystem;
using Quorvant::Testing::ReadBytes;
using Quorvant::Testing::WriteBytes;
using StringList = BrantZipper::StringList;

namespace {

// Wraps a braced list in the shared pointer that the pack functions take, so that calls stay on
// one line.
boost::shared_ptr<StringList> List(std::initializer_list<std::string> items)
{
    return boost::shared_ptr<StringList>(new StringList(items));
}

// Files count as equal only when the call returns 1 and also sets same to 1, so a comparison that
// could not be made does not pass as a match.
bool SameFile(const fs::path& a, const fs::path& b)
{
    int same = 0;
    return FileHelper::Compare(a.string(), b.string(), &same) == 1 && same == 1;
}

// Folders are listed along with files, as paths relative to the start. The sort is needed because
// directory iteration has no defined order.
std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(e.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// An archive made directly with libzip: entries of the given names and contents, the last one
// a symbolic link when asked.
void MakeArchive(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries,
                 bool lastIsLink = false)
{
    // The ASSERT macros here leave only this helper; the calling test goes on after a failure.
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : entries) {
        // With the last argument 0 libzip neither copies nor frees the buffer, so the entries must
        // stay alive until zip_close has written them.
        zip_source_t* src = zip_source_buffer(zip, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << name;
        // The content's address identifies the last entry, since equal texts could occur twice.
        // The Unix mode sits in the upper 16 bits of the attributes, where the extractor looks for
        // S_IFLNK; the entry's content is then the link's destination.
        if (lastIsLink && &content == &entries.back().second)
            zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0,
                                             ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

} // namespace

TEST(BrantZipper, PackedTreeUnpacksEqual)
{
    Quorvant::Testing::TempDir dir;
    WriteBytes(dir / "in" / "a.txt", "alpha");
    // 100000 bytes exceed the extractor's 65536-byte buffer, so this entry takes more than one
    // read. The file after it starts with a NUL byte, which must survive the trip as well.
    WriteBytes(dir / "in" / "sub" / "y.dat", std::string(100000, 'y'));
    WriteBytes(dir / "in" / "sub" / "deeper" / "z.bin", std::string("\0\1\2", 3));
    const fs::path archive = dir / "pack.zip";

    // The folder is given with a trailing slash here and without one in the next test; both
    // spellings have to work.
    ASSERT_EQ(BrantZipper::ZipFileEx(List({(dir / "in" / "a.txt").string()}),
                                     List({(dir / "in" / "sub").string() + "/"}), archive.string()),
              1);
    // Three files and two folders: folders have entries of their own, whose names end in a slash.
    EXPECT_EQ(BrantZipper::GetItemCountInZip(archive.string()), 5);
    EXPECT_EQ(*BrantZipper::GetItemListInZip(archive.string()),
              (StringList{"a.txt", "sub/", "sub/deeper/", "sub/deeper/z.bin", "sub/y.dat"}));

    ASSERT_EQ(BrantZipper::UnZipFile(archive.string(), (dir / "out").string()), 1);
    EXPECT_TRUE(SameFile(dir / "in/a.txt", dir / "out/a.txt"));
    EXPECT_TRUE(SameFile(dir / "in/sub/y.dat", dir / "out/sub/y.dat"));
    EXPECT_TRUE(SameFile(dir / "in/sub/deeper/z.bin", dir / "out/sub/deeper/z.bin"));
    // Nothing but the target was made beside it.
    std::vector<std::string> top;
    // Extraction works in a hidden staging folder next to the target, and this listing would show
    // one left behind.
    for (const auto& e : fs::directory_iterator(dir.Path()))
        top.push_back(e.path().filename().string());
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<std::string>{"in", "out", "pack.zip"}));
}

TEST(BrantZipper, ForeignToolsReadOursAndWeReadTheirs)
{
    Quorvant::Testing::TempDir dir;
    WriteBytes(dir / "in" / "sub" / "y.dat", "why");
    WriteBytes(dir / "in" / "top.txt", "top");
    ASSERT_EQ(BrantZipper::ZipFileEx(List({(dir / "in" / "top.txt").string()}),
                                     List({(dir / "in" / "sub").string()}),
                                     (dir / "ours.zip").string()), 1);
    // The command's -t option reads every entry and checks its checksum without writing files, so
    // an exit status of 0 means a foreign tool accepts the archive.
    EXPECT_EQ(std::system(("unzip -tq '" + (dir / "ours.zip").string() + "' >/dev/null").c_str()), 0);

    // Changing into the folder first makes the stored names relative to it. The archive is written
    // outside that folder, so it cannot pack itself.
    const std::string zipCmd =
        "cd '" + (dir / "in").string() + "' && zip -qr '" + (dir / "theirs.zip").string() + "' .";
    ASSERT_EQ(std::system(zipCmd.c_str()), 0);
    ASSERT_EQ(BrantZipper::UnZipFile((dir / "theirs.zip").string(), (dir / "out").string()), 1);
    EXPECT_EQ(ReadBytes(dir / "out" / "sub" / "y.dat"), "why");
    EXPECT_EQ(ReadBytes(dir / "out" / "top.txt"), "top");
}

TEST(BrantZipper, FailedPackWritesNoArchive)
{
    Quorvant::Testing::TempDir dir;
    WriteBytes(dir / "a" / "x.txt", "a");
    WriteBytes(dir / "b" / "x.txt", "b");
    WriteBytes(dir / "old.zip", "previous archive");
    const std::string missing = (dir / "missing.txt").string();
    const std::string a = (dir / "a" / "x.txt").string(), b = (dir / "b" / "x.txt").string();

    std::vector<std::string> log;
    // The hook holds a reference to the local log, so it is removed right after the one call it
    // observes and before an assertion can leave the test.
    Quorvant::MessageSink::SetEventLogHook([&log](const std::string& text) { log.push_back(text); });
    EXPECT_EQ(BrantZipper::ZipFile(List({a, missing}), (dir / "new.zip").string()), 0);
    Quorvant::MessageSink::SetEventLogHook(nullptr);
    // One failed pack gives exactly one log entry, and it must name the file that was missing.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(missing), std::string::npos) << log[0];

    // Both files would be stored as x.txt, because a listed file keeps only its last name
    // component; such a clash fails the pack.
    EXPECT_EQ(BrantZipper::ZipFile(List({a, b}), (dir / "new.zip").string()), 0);
    EXPECT_EQ(BrantZipper::ZipFileEx(List({a}), List({(dir / "nofolder").string()}),
                                     (dir / "new.zip").string()), 0);
    EXPECT_FALSE(fs::exists(dir / "new.zip"));
    // The same clash aimed at an existing archive: the old file has to survive byte for byte, so
    // it may not be truncated before the pack is known to succeed.
    EXPECT_EQ(BrantZipper::ZipFile(List({a, b}), (dir / "old.zip").string()), 0);
    EXPECT_EQ(ReadBytes(dir / "old.zip"), "previous archive");

    // A successful pack replaces the old archive.
    EXPECT_EQ(BrantZipper::ZipFile(List({a}), (dir / "old.zip").string()), 1);
    EXPECT_EQ(*BrantZipper::GetItemListInZip((dir / "old.zip").string()), StringList{"x.txt"});
    // Packing nothing is a success and yields an archive with no entries.
    EXPECT_EQ(BrantZipper::ZipFile(List({}), (dir / "empty.zip").string()), 1);
    EXPECT_EQ(BrantZipper::GetItemCountInZip((dir / "empty.zip").string()), 0);
    // system() returns a wait status with the exit code in its second byte, so a status of 256
    // shifts down to 1.
    EXPECT_EQ(std::system(("unzip -l '" + (dir / "empty.zip").string() + "' >/dev/null 2>&1").c_str()) >> 8,
              1);  // unzip's warning "zipfile is empty", not an error
}

TEST(BrantZipper, NonArchiveGivesNothing)
{
    Quorvant::Testing::TempDir dir;
    WriteBytes(dir / "plain.txt", "this is not an archive");
    EXPECT_EQ(BrantZipper::GetItemCountInZip((dir / "plain.txt").string()), 0);
    // The list is dereferenced without a check: a file that is no archive, or is not there, must
    // give an empty list and not a null pointer.
    EXPECT_TRUE(BrantZipper::GetItemListInZip((dir / "plain.txt").string())->empty());
    EXPECT_TRUE(BrantZipper::GetItemListInZip((dir / "missing.zip").string())->empty());
    EXPECT_EQ(BrantZipper::UnZipFile((dir / "plain.txt").string(), (dir / "out").string()), 0);
    // The target folder is not created for a file that cannot be opened as an archive.
    EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST(BrantZipper, BackslashNamesUnpackIntoFolders)
{
    Quorvant::Testing::TempDir dir;
    // The stored name is sub, one backslash, y.dat. The extractor turns backslashes into slashes
    // before it checks or uses a name, so the entry lands in a folder.
    MakeArchive(dir / "win.zip", {{"sub\\y.dat", "y"}, {"sub\\deep\\z.txt", "z"}});
    WriteBytes(dir / "out" / "keep.txt", "keep");
    // The target already has the folder sub with an older y.dat: the folders are merged, the file
    // is replaced and unrelated files stay.
    WriteBytes(dir / "out" / "sub" / "y.dat", "old");
    ASSERT_EQ(BrantZipper::UnZipFile((dir / "win.zip").string(), (dir / "out").string()), 1);
    EXPECT_EQ(ReadBytes(dir / "out" / "sub" / "y.dat"), "y");
    EXPECT_EQ(ReadBytes(dir / "out" / "sub" / "deep" / "z.txt"), "z");
    EXPECT_EQ(ReadBytes(dir / "out" / "keep.txt"), "keep");
}

TEST(BrantZipper, HostileArchivesWriteNothing)
{
    // The names climb out of the target, with either kind of slash, or are absolute. The last name
    // is harmless in itself and is refused only because the entry is a symbolic link.
    struct Case {
        std::string name;
        bool link;
    } cases[] = {
        {"../evil.txt", false}, {"a/../../x", false}, {"..\\evil", false},
        {"/abs.txt", false},    {"C:\\x", false},     {"link", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps one case's leftovers out of the next one's listing.
        Quorvant::Testing::TempDir dir;
        // The target lies two levels down, so "../evil.txt" would land in parent, where the
        // listing below would show it.
        fs::create_directories(dir / "parent" / "out");
        WriteBytes(dir / "parent" / "out" / "old.txt", "old");
        // A harmless entry comes first: it must not be written either.
        MakeArchive(dir / "evil.zip", {{"good.txt", "good"}, {c.name, "../../escaped"}}, c.link);
        EXPECT_EQ(BrantZipper::UnZipFile((dir / "evil.zip").string(), (dir / "parent" / "out").string()),
                  0);
        EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"evil.zip", "parent", "parent/out",
                                                                 "parent/out/old.txt"}));
    }
}

TEST(BrantZipper, AnEntryThatFailsItsChecksumLeavesTheTargetAsItWas)
{
    Quorvant::Testing::TempDir dir;
    const fs::path archive = dir / "bad.zip";
    {
        int error = 0;
        zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(zip, nullptr);
        static const std::string first = "first entry", second = "SECOND-ENTRY-PAYLOAD";
        for (const std::string* content : {&first, &second}) {
            zip_source_t* src = zip_source_buffer(zip, content->data(), content->size(), 0);
            const zip_int64_t index =
                zip_file_add(zip, content == &first ? "a.txt" : "sub/b.txt", src, ZIP_FL_ENC_UTF_8);
            ASSERT_GE(index, 0);
            // Storing without compression keeps the payload readable in the archive, so the search
            // below can find it.
            ASSERT_EQ(zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0), 0);
        }
        ASSERT_EQ(zip_close(zip), 0);
    }
    // Spoil one stored byte of the second entry: its names still pass, its data does not.
    std::string bytes = ReadBytes(archive);
    const size_t at = bytes.find("SECOND-ENTRY-PAYLOAD");
    ASSERT_NE(at, std::string::npos);
    // The replacement turns SEC-O into SEC-X and keeps the length, so sizes and offsets still
    // agree and only the checksum fails.
    bytes[at + 3] = 'X';
    WriteBytes(archive, bytes);
    // The damaged file still opens with both entries, so the refusal must come from reading the
    // data.
    ASSERT_EQ(BrantZipper::GetItemCountInZip(archive.string()), 2);

    WriteBytes(dir / "out" / "old.txt", "old");
    EXPECT_EQ(BrantZipper::UnZipFile(archive.string(), (dir / "out").string()), 0);
    // The intact a.txt is extracted first, but only into the staging folder; the failure of the
    // second entry keeps it from being moved into the target.
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"bad.zip", "out", "out/old.txt"}));
    EXPECT_EQ(ReadBytes(dir / "out" / "old.txt"), "old");
}

TEST(BrantZipper, NeverWritesThroughALinkInTheTarget)
{
    Quorvant::Testing::TempDir dir;
    fs::create_directories(dir / "elsewhere");
    fs::create_directories(dir / "out");
    // out/sub is a link to a folder outside the target. Following it would put y.dat into
    // elsewhere, so the extractor examines the link itself and treats it as a conflict.
    fs::create_directory_symlink(dir / "elsewhere", dir / "out" / "sub");
    MakeArchive(dir / "a.zip", {{"first.txt", "1"}, {"sub/y.dat", "y"}});
    EXPECT_EQ(BrantZipper::UnZipFile((dir / "a.zip").string(), (dir / "out").string()), 0);
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
    // The entry without a conflict is absent too, because conflicts are looked for across the
    // whole tree before the first move.
    EXPECT_FALSE(fs::exists(dir / "out" / "first.txt"));
}
