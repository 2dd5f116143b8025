/*
 * Gives the machine library's interface texts by id, in two steps: TranslateString asks the
 * process's translation hook first and falls back to the English table here.
 */
#include "machinelib/MacLibText.h"

#include "utility/TextById.h"

namespace Quorvant {

std::string MacLibText::English(int id)
{
    switch (id) {
    case ProductTitle: return "Quorvant";
    case MachineList: return "Machine List";
    case MachineParameter: return "Machine Parameter";
    case MachineConditions: return "Machine Conditions";
    case NCParams: return "NC Params";
    case CutCondition: return "Cut Condition";
    case DoPierceCondition: return "Do-Pierce Condition";
    case UnPierceCondition: return "Un-Pierce Condition";
    case ConditionCategory: return "Condition Category";
    // Description and pattern are separated by a bar and the list ends with two, the form the
    // Windows file dialog classes take.
    case DriverFilter: return "Driver Files (*.QVDri)|*.QVDri||";
    case DriverExtension: return ".QVDri";
    case VersionNotSupported: return "The driver version is not supported by current application.";
    // The text is a format with one "%s"; a translation has to keep exactly one as well.
    case DriverFileUnreadable: return "The driver file %s cannot be read, or is larger than 4 MB.";
    case DriverUndecipherable: return "The driver package %s cannot be deciphered: it was made with another key, or it is damaged.";
    case DriverDamaged: return "The driver package %s is incomplete or damaged and cannot be unpacked.";
    case DriverModuleMissing: return "The driver package %s holds no driver module (DriFacade).";
    case Num: return "Num";
    case Name: return "Name";
    case Comment: return "Comment";
    case DataType: return "Data Type";
    case CreateDate: return "Create Date";
    case ModifyDate: return "Modify Date";
    default: return std::string();
    }
}

std::string MacLibText::TranslateString(int id)
{
    std::string text = TextById::Get(id);
    // An empty translation counts as none, so an id unknown to both the hook and the table ends as
    // an empty string.
    return text.empty() ? English(id) : text;
}

} // namespace Quorvant
