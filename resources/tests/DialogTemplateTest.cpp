// The dialog templates of the module, read without a display: counts, texts and the
// initial entries, checked against the template list as documented.
#include "utility/ResourceModule.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

// Loads the module once for the suite and checks its dialog templates in two ways: sweeps over all
// ids pin totals, id sets and initial entries, while spot checks pin the fields of chosen
// templates. The sweeps take their templates from All, the spot checks ask for one by id and
// mostly pick a control with Control. The templates are only read, so the tests do not depend on
// their order.
class DialogTemplates : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError(); }

    // Probes each id from 0 to 65535 instead of going through a known list, so a template that
    // nobody expected shows up in the counts as well.
    static std::map<int, const QvResDialog*> All()
    {
        std::map<int, const QvResDialog*> all;
        for (int id = 0; id <= 65535; ++id)
            if (const QvResDialog* d = ResourceModule::FindDialogTemplate(id))
                all[id] = d;
        return all;
    }
};

// Gives the first control with this id in template order, or null. The id -1 may be shared by
// several controls, so asking for it gives the one that stands first.
const QvResControl* Control(const QvResDialog& d, int id)
{
    for (unsigned i = 0; i < d.controlCount; ++i)
        if (d.controls[i].id == id)
            return &d.controls[i];
    return nullptr;
}

TEST_F(DialogTemplates, CountsKindsAndIds)
{
    const auto all = All();
    ASSERT_EQ(all.size(), 166u);
    int popups = 0, children = 0;
    unsigned controls = 0;
    std::set<int> empty;
    for (const auto& [id, d] : all) {
        (d->kind == QV_DIALOG_POPUP ? popups : children)++;
        EXPECT_TRUE(d->kind == QV_DIALOG_POPUP || d->kind == QV_DIALOG_CHILD) << id;
        controls += d->controlCount;
        if (d->controlCount == 0)
            empty.insert(id);
        // Fresh for each dialog: ids must be unique within a template, but two templates may use
        // the same one.
        std::set<int> seen;
        for (unsigned i = 0; i < d->controlCount; ++i) {
            const QvResControl& c = d->controls[i];
            // The test for -1 comes first, so such a control never enters the set and may repeat.
            EXPECT_TRUE(c.id == -1 || seen.insert(c.id).second) << id << " repeats " << c.id;
            EXPECT_GE(c.kind, 0) << id;
            EXPECT_LT(c.kind, QV_CTL_KIND_COUNT) << id;
            EXPECT_EQ(c.memberCount, 0u) << "no group box carries a membership hint yet: " << id;
        }
    }
    // The two kinds add up to the 166 templates asserted above.
    EXPECT_EQ(popups, 108);
    EXPECT_EQ(children, 58);
    EXPECT_EQ(controls, 1624u);
    // Names the templates that may be without controls, so one that loses its controls by mistake
    // is noticed by id.
    EXPECT_EQ(empty, (std::set<int>{474, 30193, 30206}));

    // The id ranges of the templates.
    for (const auto& [id, d] : all) {
        // These are outer limits only; an id inside them need not have a template.
        const bool inRange = (id >= 100 && id <= 577) || (id >= 2025 && id <= 2028) || id == 4009 || id == 4691
            || (id >= 30084 && id <= 30233) || id == 33194 || id == 39119;
        EXPECT_TRUE(inRange) << id;
    }
    EXPECT_EQ(ResourceModule::FindDialogTemplate(99), nullptr);
    // Lies inside 30084 to 30233 and still has no template.
    EXPECT_EQ(ResourceModule::FindDialogTemplate(30218), nullptr);
}

TEST_F(DialogTemplates, CaptionsAndFonts)
{
    // The popups that have no caption. The comparison below works both ways: a popup listed here
    // must have none, and a popup not listed must have one.
    const std::set<int> uncaptioned = {30139, 30156, 30165, 30166, 30167, 30168, 30179, 30231, 30233};
    std::map<std::string, int> fonts;
    for (const auto& [id, d] : All()) {
        if (d->kind == QV_DIALOG_POPUP)
            EXPECT_EQ(d->caption == nullptr, uncaptioned.count(id) == 1) << id;
        else
            EXPECT_EQ(d->caption, nullptr) << id;
        // The key joins name and size, as in "MS Sans Serif 9", so one font in two sizes is
        // counted as two.
        ++fonts[std::string(d->fontName) + " " + std::to_string(d->fontSize)];
    }
    // 100, 55 and 11 again make 166, one font for each template.
    EXPECT_EQ(fonts, (std::map<std::string, int>{{"MS Shell Dlg 8", 100}, {"MS Sans Serif 9", 55}, {"MS Sans Serif 8", 11}}));

    const QvResDialog* d = ResourceModule::FindDialogTemplate(100);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->caption, "About Quorvant");
    EXPECT_EQ(d->width, 326);
    EXPECT_EQ(d->height, 238);
    d = ResourceModule::FindDialogTemplate(30185);
    ASSERT_NE(d, nullptr);
    // Asserted, not just expected, because both entries are read next. One template can serve
    // several classes, told apart by name and part.
    ASSERT_EQ(d->classCount, 2u);
    EXPECT_STREQ(d->classes[0].name, "ResetLeadDataDlg");
    EXPECT_STREQ(d->classes[0].part, "sheet layout");
    EXPECT_STREQ(d->classes[1].name, "ResetLeadDataOnPartDlg");
    EXPECT_STREQ(d->classes[1].part, "cutting features");
}

TEST_F(DialogTemplates, TextsAreKeptExactly)
{
    // The misspellings and the trailing blank are the expected texts. Correcting them in the data
    // breaks this test.
    const struct {
        int dialog, control;
        const char* text;
    } cases[] = {
        {30175, 1446, "The results are listed from wrose to better"},
        {30180, 1235, "Optimaize Part Order"},
        {485, 1473, "Dependance Tree"},
        {30183, -1, "The intersecting parts are displayed with red color. "},
        {30144, 2, "Close"},
        {30183, 1, "Close"},
        {30233, 1366, "Snap geometry end points."},
    };
    for (const auto& c : cases) {
        const QvResDialog* d = ResourceModule::FindDialogTemplate(c.dialog);
        ASSERT_NE(d, nullptr) << c.dialog;
        const QvResControl* ctl = nullptr;
        // Control would not do here, since the first control with id -1 may have no text. This
        // loop skips controls without a text and keeps the last match.
        for (unsigned i = 0; i < d->controlCount; ++i)
            if (d->controls[i].id == c.control && d->controls[i].text)
                ctl = &d->controls[i];
        ASSERT_NE(ctl, nullptr) << c.dialog << "/" << c.control;
        EXPECT_STREQ(ctl->text, c.text) << c.dialog << "/" << c.control;
    }
    EXPECT_STREQ(ResourceModule::FindDialogTemplate(485)->caption, "Dependance View");
    // A control without a text has none, not an empty one.
    EXPECT_EQ(Control(*ResourceModule::FindDialogTemplate(104), 1003)->text, nullptr);
}

TEST_F(DialogTemplates, InitialEntriesOnlyWhereDocumented)
{
    // Keyed by dialog id and control id. A list holding one empty text is not the same as no list:
    // its entryCount is 1, not 0.
    const std::map<std::pair<int, int>, std::vector<std::string>> expected = {
        {{167, 1072}, {"CCW", "CW"}},
        {{167, 1074}, {"CCW", "CW"}},
        {{171, 1066}, {"0", "1", "2", "3", "4"}},
        {{171, 1068}, {"0", "2", "4", "6"}},
        {{30084, 1066}, {""}},
        {{30084, 1067}, {""}},
    };
    std::map<std::pair<int, int>, std::vector<std::string>> found;
    for (const auto& [id, d] : All())
        for (unsigned i = 0; i < d->controlCount; ++i) {
            const QvResControl& c = d->controls[i];
            // Leaves controls without entries out of the map, so the comparison at the end also
            // fails on a control that has entries but is not expected to.
            if (c.entryCount == 0)
                continue;
            EXPECT_EQ(c.kind, QV_CTL_DROP_DOWN) << id << "/" << c.id;
            auto& list = found[{id, c.id}];
            for (unsigned e = 0; e < c.entryCount; ++e)
                list.emplace_back(c.entries[e]);
        }
    EXPECT_EQ(found, expected);
}

TEST_F(DialogTemplates, KindsMarksAndImages)
{
    const QvResDialog* d = ResourceModule::FindDialogTemplate(100);
    // Dialog 100 has its picture as the first control with id -1; a label with that id placed
    // before it would be found instead.
    const QvResControl* picture = Control(*d, -1);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->kind, QV_CTL_PICTURE);
    EXPECT_EQ(picture->imageId, 516);
    EXPECT_EQ(Control(*d, 1085)->kind, QV_CTL_OWNER_DRAWN_BUTTON);

    d = ResourceModule::FindDialogTemplate(167);
    EXPECT_EQ(Control(*d, 1211)->kind, QV_CTL_ICON);
    EXPECT_EQ(Control(*d, 1211)->imageId, 509);
    // Flags are compared as a whole, not masked, so a mark too many fails just as a missing one
    // does.
    EXPECT_EQ(Control(*d, 1089)->flags, unsigned(QV_CTL_MULTILINE | QV_CTL_READONLY));
    EXPECT_EQ(Control(*d, 1124)->flags, unsigned(QV_CTL_ALIGN_CENTRE));
    EXPECT_EQ(Control(*d, 1140)->flags, unsigned(QV_CTL_ALIGN_RIGHT));
    EXPECT_EQ(Control(*d, 284)->flags, 0u);

    d = ResourceModule::FindDialogTemplate(475);
    EXPECT_EQ(Control(*d, 1050)->flags, unsigned(QV_CTL_READONLY | QV_CTL_DISABLED));
    d = ResourceModule::FindDialogTemplate(30180);
    EXPECT_EQ(Control(*d, 1237)->flags, unsigned(QV_CTL_HIDDEN));
    // Being hidden is only a mark; the control keeps its kind.
    EXPECT_EQ(Control(*d, 1237)->kind, QV_CTL_CHECK_BOX);
    d = ResourceModule::FindDialogTemplate(30181);
    EXPECT_EQ(Control(*d, 1399)->flags, unsigned(QV_CTL_REPORT));
    d = ResourceModule::FindDialogTemplate(541);
    EXPECT_EQ(Control(*d, 1143)->flags, 0u);
    d = ResourceModule::FindDialogTemplate(30205);
    EXPECT_EQ(Control(*d, 1583)->kind, QV_CTL_PICTURE);
    // A picture may come without an image and then has imageId 0, whereas the generator refuses an
    // icon without one.
    EXPECT_EQ(Control(*d, 1583)->imageId, 0);
    d = ResourceModule::FindDialogTemplate(30154);
    EXPECT_EQ(Control(*d, -1)->kind, QV_CTL_FRAME);
    EXPECT_EQ(Control(*d, -1)->flags, unsigned(QV_CTL_DISABLED));

    // Tab order is template order: 227 opens with its four corner radios.
    d = ResourceModule::FindDialogTemplate(227);
    // The ids do not ascend, so a template whose controls were sorted by id would fail here.
    const int first[] = {1120, 121, 1106, 1107, 1126};
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(d->controls[i].id, first[i]);
    EXPECT_EQ(d->controls[0].kind, QV_CTL_RADIO_BUTTON);
}

} // namespace
} // namespace Quorvant
