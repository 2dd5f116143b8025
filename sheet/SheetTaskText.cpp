#include "sheet/SheetTaskText.h"

#include "utility/TextById.h"

namespace Quorvant {

std::string SheetTaskText::TranslateString(int id)
{
    std::string text = TextById::Get(id);
    return text.empty() ? English(id) : text;
}

std::string SheetTaskText::English(int id)
{
    switch (id) {
    case NewSheet: return "New Sheet";
    case AutoSeqTitle: return "Auto Assign Sequence";
    case LoadExpertData: return "Load data from Expert Library...";
    case CalcTopology: return "Calculate the topology of the sheet...";
    case AssignSequence: return "Assign sequence to part instances...";
    case AllAssigned: return "All Part Instances have been assigned sequence.";
    case AutoSeqDone: return "The Auto-Sequence task has been executed successfully.";
    case TaskCanceled: return "The task has been canceled.";
    case PreprocessSheet: return "Pre-process the sheet...";
    case GenNcTitle: return "Generating NC Code";
    case GenCutPath: return "Generating the cutting path...";
    case GenNcDone: return "The NC-Generation task has been executed successfully.";
    case ProductTitle: return "Quorvant";
    case MaterialUsedUp: return "The material was used up, please increase its stock count in material library.";
    default: return std::string();
    }
}

} // namespace Quorvant
