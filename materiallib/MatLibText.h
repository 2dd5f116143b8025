#pragma once
// The user-interface texts of the material library, by string-table id: the translation of
// the language in force (the process's text-by-id hook, which the translation manager serves),
// or the English text when no translation is known.
#include <string>

namespace Quorvant {

class MatLibText {
public:
    static constexpr int MaterialLibrary = 17510;
    static constexpr int ProductTitle = 11501;
    static constexpr int Num = 10530;
    static constexpr int Name = 10531;
    static constexpr int Count = 10541;
    static constexpr int Open = 10562;
    static constexpr int Comment = 10532;
    static constexpr int Yes = 10550;
    static constexpr int No = 10551;
    static constexpr int Width = 12118;
    static constexpr int Height = 12123;
    static constexpr int MaterialThickness = 17531;
    static constexpr int Type = 17570;
    static constexpr int Rect = 17571;
    static constexpr int Irregular = 17572;
    static constexpr int Total = 17573;
    static constexpr int Available = 17574;
    static constexpr int Remnant = 17575;
    static constexpr int CountBelowUsed = 17616;
    static constexpr int NoClosedLoop = 17617;
    static constexpr int SizeNotSaved = 17618;
    static constexpr int NotADrawing = 17619;
    static constexpr int DrawingFilter = 21024;
    static constexpr int NewMaterial = 18422;

    static std::string TranslateString(int id);
    // "Rect" or "Irregular" for the size types, translated; empty for another type.
    static std::string SizeTypeText(int type);
    // The English text of the ids above; empty for others.
    static std::string English(int id);
};

} // namespace Quorvant
