/*
 * Turns a test case into an XML document in memory, then puts the printed text on disk in one
 * move. SaveNewTestCase_V1 makes the root and passes each event to WriteEvent, which the event
 * table expands into one dynamic_cast per class. Field values go to the WriteField or WriteList
 * overload picked by their kind tag and end as text attributes through SetText. ReplaceFile is
 * called only once the document is complete, so a half-built script never reaches the target.
 */
#include "uitest/TestCaseWriter.h"

#include "uitest/ITestCase.h"
#include "uitest/TestCaseEvents.h"

#include "utility/DebugWarner.h"
#include "utility/NumberText.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>
#include <tinyxml2.h>
#include <unistd.h>

namespace Quorvant {
namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// tinyxml2 copies the value and escapes markup characters when it prints, so callers pass raw
// text.
void SetText(XMLElement& element, const char* name, const std::string& value)
{
    element.SetAttribute(name, value.c_str());
}

void SetNumber(XMLElement& element, const char* name, long long value)
{
    SetText(element, name, std::to_string(value));
}

namespace Kind = TestCaseFieldKind;

void WriteField(Kind::Int, XMLElement& e, const char* name, int v) { SetNumber(e, name, v); }
// Unsigned values are written as "%d" of their bits, so 2^31 and more come out negative.
void WriteField(Kind::UInt, XMLElement& e, const char* name, unsigned v)
{
    SetNumber(e, name, static_cast<int>(v));
}
// Written by its bits like UInt: a field holding 0xFFFFFFFF becomes "-1".
void WriteField(Kind::UIntFromInt, XMLElement& e, const char* name, unsigned v)
{
    SetNumber(e, name, static_cast<int>(v));
}
void WriteField(Kind::Bool, XMLElement& e, const char* name, bool v) { SetText(e, name, v ? "1" : "0"); }
void WriteField(Kind::Double, XMLElement& e, const char* name, double v)
{
    SetText(e, name, NumberText::Fixed(v, 16));
}
void WriteField(Kind::Delta, XMLElement& e, const char* name, std::int16_t v) { SetNumber(e, name, v); }
void WriteField(Kind::BasicType, XMLElement& e, const char* name, Kind::BasicType::Value v)
{
    SetNumber(e, name, static_cast<int>(v));
}
void WriteField(Kind::Text, XMLElement& e, const char* name, const std::string& v) { SetText(e, name, v); }

// Each value gets its own child, in list order; {3, 1, 2} gives three children and an empty list
// gives none.
void WriteList(Kind::IntList, XMLElement& e, const char* child, const char* attribute,
    const std::vector<int>& values)
{
    for (const int v : values)
        SetNumber(*e.InsertNewChildElement(child), attribute, v);
}
void WriteList(Kind::TextList, XMLElement& e, const char* child, const char* attribute,
    const std::vector<std::string>& values)
{
    for (const auto& v : values)
        SetText(*e.InsertNewChildElement(child), attribute, v);
}

// Adds the element of a known event to the root; false for an event of no known class.
bool WriteEvent(XMLElement& root, const ITestCaseEvent& event)
{
// The tag Kind::K{} holds no value and only selects the overload. The names `element` and `typed`
// come from QV_TCW_EVENT, so this macro works only inside it.
#define QV_TCW_FIELD(K, Field, Getter, Attribute) \
    WriteField(Kind::K{}, *element, Attribute, typed->Getter());
#define QV_TCW_LIST(K, Field, Getter, Child, ChildAttribute) \
    WriteList(Kind::K{}, *element, Child, ChildAttribute, typed->Getter());
// The element is added only after the cast has matched, so an event that matches no class leaves
// nothing in the root.
#define QV_TCW_EVENT(Name, Type, Category, FIELDS)                               \
    if (const auto* typed = dynamic_cast<const Name##Event*>(&event)) {         \
        XMLElement* element = root.InsertNewChildElement(Name##Event::kElementName); \
        FIELDS(QV_TCW_FIELD, QV_TCW_LIST)                                       \
        SetText(*element, "Comment", typed->GetComment());                      \
        return true;                                                            \
    }
    QV_TEST_CASE_EVENT_TABLE(QV_TCW_EVENT)
#undef QV_TCW_EVENT
#undef QV_TCW_LIST
#undef QV_TCW_FIELD
    return false;
}

// Writes the bytes to a new file beside the target and moves it over the target, so that a
// failed save leaves the old file whole.
bool ReplaceFile(const std::filesystem::path& path, const char* bytes, std::size_t size)
{
    // The temporary name extends the target's full path, which keeps both in one directory; a
    // rename cannot cross file systems.
    std::filesystem::path pattern = path;
    pattern += ".XXXXXX";
    std::string name = pattern.string();
    // mkstemp replaces the X's in the buffer, so from here on `name` is the file really created.
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < size;) {
        // write may take fewer bytes than asked for, so each round goes on from `done`.
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    // The calls stand before `&& ok` so that they run after a failed write too and the descriptor
    // is always closed. Syncing before the rename puts the data on disk before the target name
    // refers to it.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) {
        // mkstemp makes the file private; keep the mode of the file replaced, or give an
        // ordinary user file's.
        namespace fs = std::filesystem;
        const fs::file_status old = fs::status(path, ec);
        const fs::perms mode = fs::exists(old) ? old.permissions()
                                               : fs::perms::owner_read | fs::perms::owner_write
                | fs::perms::group_read | fs::perms::others_read;
        fs::permissions(name, mode, ec);
        std::filesystem::rename(name, path, ec);
        // The rename sets or clears `ec` last, so it alone decides the result here.
        ok = !ec;
    }
    if (!ok)
        std::filesystem::remove(name, ec);
    return ok;
}

} // namespace

bool TestCaseWriter::SaveNewTestCase_V1(const ITestCase* testCase, const std::filesystem::path& path)
{
    if (!testCase)
        return false;
    XMLDocument document;
    XMLElement* root = document.NewElement("UiTestCase");
    document.InsertEndChild(root);
    root->SetAttribute("Version", "1");
    SetText(*root, "Name", testCase->GetName());
    // The ITestCase constructor replaces a null list, so the pointer can be followed without a
    // test.
    for (const auto& event : *testCase->GetTestCaseEvents()) {
        // A null entry is reported like an unknown event, and the walk goes on with the next one.
        if (!event || !WriteEvent(*root, *event))
            DebugWarner::Warn(64668, nullptr);
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating zero.
    return ReplaceFile(path, printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

} // namespace Quorvant
