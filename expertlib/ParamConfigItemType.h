#pragma once

namespace Quorvant {

// The kinds of rule items of a parameter configuration; each rule class returns its own from
// GetParamConfigItemType. The values only select items in memory and are never stored; there
// is no kind 11.
enum ParamConfigItemType {
    PARAMCONFIG_ITEM_MICROJOINT = 10,
    PARAMCONFIG_ITEM_CORNER = 12,
    PARAMCONFIG_ITEM_LEAD = 13,
    PARAMCONFIG_ITEM_PIERCE = 14,
    PARAMCONFIG_ITEM_TOOL = 15,
    PARAMCONFIG_ITEM_SEQUENCE = 21,
    PARAMCONFIG_ITEM_NC = 22,
    PARAMCONFIG_ITEM_NEST = 31,
};

} // namespace Quorvant
