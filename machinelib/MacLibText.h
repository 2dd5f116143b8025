#pragma once
// The user-interface texts of the machine library, by string-table id: the translation of the
// language in force (the process's text-by-id hook, which the translation manager serves), or
// the English text when no translation is known, so that tools and tests without a translator
// still name things as the program does.
#include <string>

namespace Quorvant {

class MacLibText {
public:
    static constexpr int ProductTitle = 11501;
    static constexpr int MachineList = 17812;
    static constexpr int MachineParameter = 17820;
    static constexpr int MachineConditions = 17821;
    static constexpr int NCParams = 17822;
    static constexpr int CutCondition = 17830;
    static constexpr int DoPierceCondition = 17831;
    static constexpr int UnPierceCondition = 17832;
    static constexpr int ConditionCategory = 17833;
    static constexpr int DriverFilter = 17840;
    static constexpr int DriverExtension = 17841;
    static constexpr int VersionNotSupported = 17913;
    // A package file that cannot be read or is too long; "%s" is the file.
    static constexpr int DriverFileUnreadable = 17914;
    // What keeps a package from use; "%s" is the package file.
    static constexpr int DriverUndecipherable = 17915;
    static constexpr int DriverDamaged = 17916;
    static constexpr int DriverModuleMissing = 17917;
    static constexpr int Num = 10530;
    static constexpr int Name = 10531;
    static constexpr int Comment = 10532;
    static constexpr int DataType = 10505;
    static constexpr int CreateDate = 10520;
    static constexpr int ModifyDate = 10521;

    static std::string TranslateString(int id);
    // The English text of the ids above; empty for others.
    static std::string English(int id);
};

} // namespace Quorvant
