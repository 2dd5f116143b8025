/*
 * An XML script becomes a list of event objects. LoadTestCase checks the root's version and walks
 * its children; ReadEvent matches each child's name against the table rows, reads the fields
 * through the ReadField or ReadList overload that the kind tag selects, and builds the event. A
 * bad element costs only that element, while a file that cannot be loaded or has a wrong version
 * gives a default test case, so the result is not null in either case.
 */
#include "uitest/TestCaseReader.h"

#include "uitest/TestCaseEvents.h"
#include "uitest/UiTestCase.h"

#include "utility/DebugWarner.h"
#include "utility/NumberText.h"

#include <boost/make_shared.hpp>
#include <cstring>
#include <tinyxml2.h>

namespace Quorvant {
namespace {

using tinyxml2::XMLElement;
namespace Kind = TestCaseFieldKind;

// Integers as the C library's string-to-int reads them: leading blanks and a sign, up to
// the first non-digit, 0 without digits.
int ReadInt(const char* text) { return NumberText::Atoi(text); }

// Each reader fills `value` from the attribute and fails when the attribute is absent.
bool ReadField(Kind::Int, const XMLElement& e, const char* name, int& value)
{
    const char* text = e.Attribute(name);
    // A present but empty attribute also gives 0, yet counts as read; only absence is a failure.
    value = text ? ReadInt(text) : 0;
    return text != nullptr;
}
bool ReadField(Kind::UInt, const XMLElement& e, const char* name, unsigned& value)
{
    // The text is read as a signed int first, so -1 becomes the largest unsigned value.
    int bits = 0;
    const bool ok = ReadField(Kind::Int{}, e, name, bits);
    value = static_cast<unsigned>(bits);
    return ok;
}
bool ReadField(Kind::UIntFromInt, const XMLElement& e, const char* name, int& value)
{
    // The target is an int because that is what the event's constructor takes; the event itself
    // makes it unsigned.
    return ReadField(Kind::Int{}, e, name, value);
}
bool ReadField(Kind::Bool, const XMLElement& e, const char* name, bool& value)
{
    int number = 0;
    const bool ok = ReadField(Kind::Int{}, e, name, number);
    // Only 1 is true. A 2 or the word "true" gives false but still counts as read.
    value = number == 1;
    return ok;
}
bool ReadField(Kind::Double, const XMLElement& e, const char* name, double& value)
{
    const char* text = e.Attribute(name);
    value = text ? NumberText::Atof(text) : 0.0;
    return text != nullptr;
}
bool ReadField(Kind::Delta, const XMLElement& e, const char* name, std::int16_t& value)
{
    int number = 0;
    const bool ok = ReadField(Kind::Int{}, e, name, number);
    // Numbers outside 16 bits wrap around: 70000 becomes 4464, while -120 stays as it is.
    value = static_cast<std::int16_t>(number);
    return ok;
}
bool ReadField(Kind::BasicType, const XMLElement& e, const char* name, Kind::BasicType::Value& value)
{
    int number = 0;
    const bool ok = ReadField(Kind::Int{}, e, name, number);
    value = static_cast<Kind::BasicType::Value>(number);
    return ok;
}
bool ReadField(Kind::Text, const XMLElement& e, const char* name, std::string& value)
{
    const char* text = e.Attribute(name);
    // A std::string must not be built from a null pointer, hence the fallback. An empty attribute
    // succeeds, so an event can carry empty text.
    value = text ? text : "";
    return text != nullptr;
}

// A list has one entry per child element, whatever the child's name.
bool ReadList(Kind::IntList, const XMLElement& e, const char* attribute, std::vector<int>& values)
{
    for (const XMLElement* child = e.FirstChildElement(); child; child = child->NextSiblingElement()) {
        int value = 0;
        // One child without the attribute fails the whole list, and with it the event. Without
        // children the loop does not run and the list is validly empty.
        if (!ReadField(Kind::Int{}, *child, attribute, value))
            return false;
        values.push_back(value);
    }
    return true;
}
bool ReadList(Kind::TextList, const XMLElement& e, const char* attribute,
    std::vector<std::string>& values)
{
    for (const XMLElement* child = e.FirstChildElement(); child; child = child->NextSiblingElement()) {
        std::string value;
        if (!ReadField(Kind::Text{}, *child, attribute, value))
            return false;
        values.push_back(std::move(value));
    }
    return true;
}

// The event of a known element with every attribute its row needs, else null.
boost::shared_ptr<ITestCaseEvent> ReadEvent(const XMLElement& element)
{
    const char* tag = element.Name();
// The read stands left of &&, so it runs even after an earlier field has failed.
#define QV_TCR_FIELD(K, Field, Getter, Attribute) \
    Kind::K::Param Field{};                       \
    complete = ReadField(Kind::K{}, element, Attribute, Field) && complete;
#define QV_TCR_LIST(K, Field, Getter, Child, ChildAttribute) \
    Kind::K::Param Field{};                                  \
    complete = ReadList(Kind::K{}, element, ChildAttribute, Field) && complete;
// Each argument brings its own leading comma, which QV_TCE_DROP_FIRST removes from the first one.
// The locals may be moved from, as nothing uses them afterwards.
#define QV_TCR_ARGUMENT(K, Field, ...) , std::move(Field)
// Each row becomes an if block with its own scope, so rows can share field names such as
// DialogTemplateID. The name comparison is case-sensitive.
#define QV_TCR_EVENT(Name, Type, Category, FIELDS)                                       \
    if (std::strcmp(tag, Name##Event::kElementName) == 0) {                             \
        bool complete = true;                                                           \
        FIELDS(QV_TCR_FIELD, QV_TCR_LIST)                                               \
        if (!complete)                                                                  \
            return {};                                                                  \
        return boost::make_shared<Name##Event>(                                         \
            QV_TCE_DROP_FIRST(~ FIELDS(QV_TCR_ARGUMENT, QV_TCR_ARGUMENT)));            \
    }
    QV_TEST_CASE_EVENT_TABLE(QV_TCR_EVENT)
#undef QV_TCR_EVENT
#undef QV_TCR_ARGUMENT
#undef QV_TCR_LIST
#undef QV_TCR_FIELD
    return {};
}

} // namespace

boost::shared_ptr<UiTestCase> TestCaseReader::LoadTestCase(const std::filesystem::path& path)
{
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        return boost::make_shared<UiTestCase>();
    const XMLElement* root = document.FirstChildElement();
    if (!root)
        return boost::make_shared<UiTestCase>();
    const char* version = root->Attribute("Version");
    // Only the leading integer counts: "1.5" passes as 1, whereas "2", an empty text or a missing
    // attribute is refused.
    if (!version || ReadInt(version) != 1) {
        DebugWarner::Warn(std::string("54621"), nullptr);
        return boost::make_shared<UiTestCase>();
    }
    const char* name = root->Attribute("Name");
    auto events = boost::make_shared<TestCaseEventList>();
    for (const XMLElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        boost::shared_ptr<ITestCaseEvent> event = ReadEvent(*child);
        // Null stands for an unknown element as well as for a missing attribute. The walk goes on,
        // so the later events keep their order but close up over the gap.
        if (!event) {
            DebugWarner::Warn(std::string("21323"), nullptr);
            continue;
        }
        events->push_back(event);
        const char* comment = child->Attribute("Comment");
        // The list already holds this same object, so the comment set here shows there too. A
        // missing comment becomes empty text and does not reject the event.
        event->SetComment(comment ? comment : "");
    }
    return boost::make_shared<UiTestCase>(name ? name : "", events);
}

} // namespace Quorvant
