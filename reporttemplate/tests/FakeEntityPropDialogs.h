/*
 * Routes each property dialog the entity manager can open into the private Record, which appends a
 * Call and then runs the general edit hook on the entity. The grid and label dialogs run a hook of
 * their own after that, with the extra arguments they were given. A test sets the hooks before the
 * code under test opens a dialog and reads calls afterwards; arguments a dialog does not take stay
 * null there, and the display unit stays -1.
 */
#pragma once
// Tests of the entity manager: the property dialogs as a fake that records which dialog was
// opened with what, and edits the entity as the test's dialog would (nothing: Cancel).
#include "reporttemplate/edit/IEntityPropDlgFactory.h"

#include <functional>
#include <string>
#include <vector>

namespace Quorvant::Testing {

class FakeEntityPropDialogs : public IEntityPropDlgFactory {
public:
    struct Call {
        std::string dialog;
        ITplEntityPtr entity;
        BindItemListPtr items;
        ExtPropTypeListPtr types;
        int displayUnit = -1;
        ReportTplPagePtr page;
    };

    void RunStatic(const StaticTplEntityPtr& e) override { Record("static", e); }
    void RunField(const FieldTplEntityPtr& e, const BindItemListPtr& items, const ExtPropTypeListPtr& types) override
    {
        Record("field", e, items, types);
    }
    void RunStaticImg(const StaticImgEntityPtr& e) override { Record("staticImg", e); }
    void RunDynImg(const DynImgEntityPtr& e, const BindItemListPtr& items) override { Record("dynImg", e, items); }
    void RunGrid(const GridTplEntityPtr& e, int unit, const BindItemListPtr& items) override
    {
        Record("grid", e, items, {}, unit);
        // Record has already run edit on this grid, so editGrid sees those changes and can
        // override them.
        if (editGrid)
            editGrid(e, unit, items);
    }
    void RunLine(const LineTplEntityPtr& e) override { Record("line", e); }
    void RunBox(const BoxTplEntityPtr& e) override { Record("box", e); }
    void RunEllipse(const EllipseTplEntityPtr& e) override { Record("ellipse", e); }
    void RunLabel(const ReportTplPagePtr& page, const LabelTplEntityPtr& e) override
    {
        Record("label", e, {}, {}, -1, page);
        if (editLabel)
            editLabel(page, e);
    }
    void RunBarCode(const BarCodeTplEntityPtr& e, const BindItemListPtr& items, const ExtPropTypeListPtr& types) override
    {
        Record("barCode", e, items, types);
    }

    std::vector<Call> calls;
    // What a dialog does to any entity (after the kind's own hook, if any).
    std::function<void(const ITplEntityPtr&)> edit;
    std::function<void(const GridTplEntityPtr&, int, const BindItemListPtr&)> editGrid;
    std::function<void(const ReportTplPagePtr&, const LabelTplEntityPtr&)> editLabel;

private:
    void Record(const std::string& dialog, const ITplEntityPtr& entity, const BindItemListPtr& items = {},
                const ExtPropTypeListPtr& types = {}, int unit = -1, const ReportTplPagePtr& page = {})
    {
        Call call;
        call.dialog = dialog;
        call.entity = entity;
        call.items = items;
        call.types = types;
        call.displayUnit = unit;
        call.page = page;
        // Stored before the edit hook runs, so the hook finds its own opening in calls. The copy
        // shares the entity pointer, so a test that reads the entity through calls sees the edited
        // state.
        calls.push_back(call);
        if (edit)
            edit(call.entity);
    }
};

} // namespace Quorvant::Testing
