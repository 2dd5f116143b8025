/*
 * Supplies the fixed tables of the ribbon and maps a draw command to the entity it creates. The
 * lists are built anew at each call and share no state. The draw commands stand both in Panels and
 * in EntityTypeOf, so a new one has to be added to both.
 */
#include "templatedesign/designer/TplDesignerCommands.h"

#include "reporttemplate/model/EntityTypes.h"

namespace Quorvant {

std::vector<TplRibbonButton> TplDesignerCommands::QuickAccessButtons()
{
    return {{kSave, 17130}, {kUndo, 17131}, {kRedo, 17132}};
}

std::vector<TplRibbonPanel> TplDesignerCommands::Panels()
{
    // The order is more than layout: a button inserted here shifts the large image of the buttons
    // after it.
    return {
        {17140, {{kPreference, 17141}, {kReportTemplates, 17142}, {kNewPage, 17143, true}, {kOpenPage, 17144}}},
        {kDrawPanelText,
         {{17459, 17160}, {17452, 17153}, {17453, 17154}, {17454, 17155}, {17455, 17156}, {17456, 17157},
          {17457, 17158}, {17458, 17159}, {17451, 17152}, {17460, 17161}}},
        {17170,
         {{17472, 17173}, {17471, 17172}, {17473, 17174}, {17474, 17175}, {17475, 17176, true}, {17476, 17177},
          {17470, 17171, true}}},
        {17180, {{kZoomIn, 17181}, {kZoomOut, 17182}, {kNoZoom, 17183}}},
    };
}

int TplDesignerCommands::EntityTypeOf(int command)
{
    switch (command) {
    case 17451: return ENTITY_LABEL;
    case 17452: return ENTITY_FIELD;
    case 17453: return ENTITY_STATIC_IMAGE;
    case 17454: return ENTITY_DYNAMIC_IMAGE;
    case 17455: return ENTITY_GRID;
    case 17456: return ENTITY_LINE;
    case 17457: return ENTITY_BOX;
    case 17458: return ENTITY_ELLIPSE;
    case 17459: return ENTITY_STATIC_TEXT;
    case 17460: return ENTITY_BARCODE;
    default: return 0;
    }
}

} // namespace Quorvant
