#pragma once
// Makes the sheet editor's floating bars from their templates (30156 distance detection,
// 30165 spread to same parts, 30167 grid creation, 30231 select bar, 30233 start-cut bar).
// The select bar is SelectPartOrLoopActionBar; a bar whose own class is not built yet is a
// FloatingActionBar of its template whose getters answer 0.
#include "partlayout/editor/ISheetBarFactory.h"

#include <functional>
#include <map>

namespace Quorvant {

class WxSheetBarFactory : public ISheetBarFactory {
public:
    using Maker = std::function<std::unique_ptr<IActionBar>()>;

    std::unique_ptr<IActionBar> CreateBar(SheetBarKind kind) override;
    // A bar class of its own for the kind (the later bars register theirs).
    void SetMaker(SheetBarKind kind, Maker maker) { m_makers[kind] = std::move(maker); }
    static int TemplateID(SheetBarKind kind);

    // Makes a new one the bar factory of the process and returns it.
    static std::shared_ptr<WxSheetBarFactory> Install();

private:
    std::map<SheetBarKind, Maker> m_makers;
};

} // namespace Quorvant
