/*
 * Maps each kind of sheet bar to a template number and to a new bar object. CreateBar asks the
 * makers registered with SetMaker first and falls back to the built-in classes; Install makes a
 * factory the current one for the process.
 */
#include "partlayout/ui/panes/WxSheetBarFactory.h"

#include "partlayout/ui/panes/CreatePartGridDlg.h"
#include "partlayout/ui/panes/DisDetectDlg.h"
#include "partlayout/ui/panes/FloatingActionBar.h"
#include "partlayout/ui/panes/AdjustStartCutPtActionBar.h"
#include "partlayout/ui/panes/SelectPartOrLoopActionBar.h"
#include "partlayout/ui/panes/SpreadSamePartDlg.h"

namespace Quorvant {

int WxSheetBarFactory::TemplateID(SheetBarKind kind)
{
    switch (kind) {
    case SheetBarKind::DisDetect:
        return 30156;
    case SheetBarKind::SpreadSamePart:
        return 30165;
    case SheetBarKind::CreatePartGrid:
        return 30167;
    case SheetBarKind::SelectPartOrLoop:
        return 30231;
    case SheetBarKind::AdjustStartCutPt:
        return 30233;
    }
    // Reached only by a value outside the listed kinds.
    return 0;
}

std::unique_ptr<IActionBar> WxSheetBarFactory::CreateBar(SheetBarKind kind)
{
    auto const it = m_makers.find(kind);
    // A maker registered as an empty function counts as none, because calling it would throw; the
    // built-in class is used instead.
    if (it != m_makers.end() && it->second)
        return it->second();
    switch (kind) {
    case SheetBarKind::DisDetect:
        return std::make_unique<DisDetectDlg>();
    case SheetBarKind::SpreadSamePart:
        return std::make_unique<SpreadSamePartDlg>();
    case SheetBarKind::CreatePartGrid:
        return std::make_unique<CreatePartGridDlg>();
    case SheetBarKind::SelectPartOrLoop:
        return std::make_unique<SelectPartOrLoopActionBar>();
    case SheetBarKind::AdjustStartCutPt:
        return std::make_unique<AdjustStartCutPtActionBar>();
    }
    return nullptr;
}

std::shared_ptr<WxSheetBarFactory> WxSheetBarFactory::Install()
{
    auto factory = std::make_shared<WxSheetBarFactory>();
    // Caller and registry share one object, so makers set on the returned pointer also apply to
    // bars made later through the registry.
    SheetBarFactory::Install(factory);
    return factory;
}

} // namespace Quorvant
