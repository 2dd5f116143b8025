/*
 * Assembles the list of data items that a page of a given type can show. BuildPageBindDict picks
 * the items by page type and appends them through the helpers, which all create items with Item,
 * where NameId supplies the string id for the translated name. The order of the appends is the
 * order of the finished list. The catalogue is built from scratch at each call, so two results
 * share no items.
 */
#include "reporttemplate/model/PageBindDict.h"

#include "basedata/DataText.h"
#include "options/QVOptionInfo.h"

#include <initializer_list>

namespace Quorvant {

namespace {

// The string id of an item's display name.
int NameId(tagBindItemType type)
{
    // The ids do not run in step with the items, so each pair is written out: cut cost is 17490,
    // rapid move cost 17491 and pierce cost 17492. There is no default label, which lets a
    // compiler that checks enum switches point out a new item without an id.
    switch (type) {
    case BIND_PART_LIST: return 17250;
    case BIND_PART_NAME: return 17251;
    case BIND_PART_SIZE: return 17252;
    case BIND_PART_AREA: return 17253;
    case BIND_PART_WEIGHT: return 17258;
    case BIND_SHEET_LIST: return 17260;
    case BIND_SHEET_NAME: return 17261;
    case BIND_SHEET_SIZE: return 17262;
    case BIND_SHEET_UTILIZATION: return 17264;
    case BIND_SHEET_COUNT: return 17263;
    case BIND_CUT_PATH_LENGTH: return 17266;
    case BIND_ALL_CONTOUR_LENGTH: return 17267;
    case BIND_RAPID_MOVE_LENGTH: return 17268;
    case BIND_PIERCE_COUNT: return 17269;
    case BIND_TOTAL_PATH_LENGTH: return 17259;
    case BIND_CUT_TIME: return 17351;
    case BIND_RAPID_MOVE_TIME: return 17352;
    case BIND_PIERCE_TIME: return 17353;
    case BIND_CUT_COST: return 17490;
    case BIND_PIERCE_COST: return 17492;
    case BIND_RAPID_MOVE_COST: return 17491;
    case BIND_TOTAL_COST: return 17493;
    case BIND_TOTAL_TIME: return 17494;
    case BIND_SHEET_PREVIEW: return 17265;
    case BIND_PART_COUNT: return 17495;
    case BIND_MATERIAL_TYPE: return 17278;
    case BIND_MATERIAL_THICKNESS: return 17272;
    case BIND_TASK_NAME: return 17280;
    case BIND_NEST_UTILIZATION: return 17283;
    case BIND_TOTAL_SHEET_COUNT: return 17285;
    case BIND_PART_PLAN_COUNT: return 17282;
    case BIND_NESTED_PART_COUNT: return 17286;
    case BIND_ROW_NUM: return 10530;
    case BIND_PRINT_DATE: return 17289;
    case BIND_ITEM_NONE: break;
    }
    // Reached for BIND_ITEM_NONE and for a value without a case.
    return 0;
}

// The name depends on the type alone, so a text and a bar code of the same type get the same
// string id.
BindItemPtr Item(tagBindItemType type, int kind = BIND_KIND_TEXT)
{
    return BindItemPtr(new BindItem(type, kind, DataText::TranslateString(NameId(type))));
}

void AppendTexts(BindItemList& items, std::initializer_list<tagBindItemType> types)
{
    for (tagBindItemType type : types)
        items.push_back(Item(type));
}

// A list item: made first, then given its sub-items, then appended.
void AppendList(BindItemList& items, tagBindItemType type, std::initializer_list<tagBindItemType> columns)
{
    // The list item's own name comes from its type; the columns below are plain text items.
    BindItemPtr list = Item(type, BIND_KIND_LIST);
    BindItemListPtr subItems(new BindItemList);
    // The list is handed over while still empty and filled through subItems afterwards, so this
    // order relies on the item keeping the pointer itself, not a copy of the contents.
    list->SetSubItems(subItems);
    AppendTexts(*subItems, columns);
    items.push_back(list);
}

} // namespace

PageBindDictPtr BuildPageBindDict(tagReportTplPageType pageType)
{
    // The new dictionary already holds an empty extended property list, so the cases that do not
    // set one still return a valid pointer.
    PageBindDictPtr dict(new PageBindDict);
    dict->SetPageType(pageType);
    BindItemListPtr items(new BindItemList);
    switch (pageType) {
    case TPL_PAGE_SHEET:
        // A sheet page ends up with 25 top-level items: 21 texts, one picture, two bar codes and
        // the part list.
        AppendTexts(*items, {BIND_SHEET_NAME, BIND_TASK_NAME, BIND_PRINT_DATE, BIND_SHEET_SIZE, BIND_SHEET_UTILIZATION,
                                BIND_MATERIAL_TYPE, BIND_MATERIAL_THICKNESS, BIND_PART_COUNT, BIND_TOTAL_PATH_LENGTH,
                                BIND_CUT_PATH_LENGTH, BIND_ALL_CONTOUR_LENGTH, BIND_RAPID_MOVE_LENGTH, BIND_PIERCE_COUNT,
                                BIND_PIERCE_TIME, BIND_CUT_TIME, BIND_RAPID_MOVE_TIME, BIND_TOTAL_TIME, BIND_CUT_COST,
                                BIND_RAPID_MOVE_COST, BIND_PIERCE_COST, BIND_TOTAL_COST});
        items->push_back(Item(BIND_SHEET_PREVIEW, BIND_KIND_PICTURE));
        // A bar code of a sheet report carries the sheet's name or its task's.
        items->push_back(Item(BIND_SHEET_NAME, BIND_KIND_BARCODE));
        // Sheet name and task name now stand in the list twice, as text and as bar code, so a type
        // alone does not identify an item; its kind is needed too.
        items->push_back(Item(BIND_TASK_NAME, BIND_KIND_BARCODE));
        AppendList(*items, BIND_PART_LIST,
                   {BIND_ROW_NUM, BIND_PART_NAME, BIND_PART_COUNT, BIND_PART_SIZE, BIND_PART_AREA, BIND_PART_WEIGHT});
        break;
    case TPL_PAGE_TASK:
        AppendTexts(*items, {BIND_TASK_NAME, BIND_TOTAL_SHEET_COUNT, BIND_NEST_UTILIZATION, BIND_CUT_PATH_LENGTH,
                                BIND_ALL_CONTOUR_LENGTH, BIND_RAPID_MOVE_LENGTH, BIND_PIERCE_COUNT, BIND_PIERCE_TIME,
                                BIND_CUT_TIME, BIND_RAPID_MOVE_TIME, BIND_TOTAL_TIME});
        // The task page counts parts as planned and nested, where the sheet page has a single part
        // count column.
        AppendList(*items, BIND_PART_LIST,
                   {BIND_ROW_NUM, BIND_PART_NAME, BIND_PART_SIZE, BIND_PART_PLAN_COUNT, BIND_NESTED_PART_COUNT});
        AppendList(*items, BIND_SHEET_LIST,
                   {BIND_ROW_NUM, BIND_SHEET_NAME, BIND_SHEET_SIZE, BIND_SHEET_COUNT, BIND_SHEET_UTILIZATION});
        break;
    case TPL_PAGE_LABEL:
        items->push_back(Item(BIND_PART_NAME));
        items->push_back(Item(BIND_PART_NAME, BIND_KIND_BARCODE));
        items->push_back(Item(BIND_PART_SIZE));
        items->push_back(Item(BIND_PART_SIZE, BIND_KIND_BARCODE));
        items->push_back(Item(BIND_TASK_NAME));
        // Replaces the empty list from the constructor.
        dict->SetExtPropTypeList(QVOptionInfo::GetInstance()->GetPartEditParam()->GetExtPropTypeList());
        break;
    default:
        break;
    }
    // Set after the switch, so a page type without a case still gets an empty item list and not a
    // null pointer.
    dict->SetBindItemList(items);
    return dict;
}

} // namespace Quorvant
