#pragma once
// The string-table texts of the entity property dialogs, translated into the language in
// force, and the messages they show.
#include <string>

namespace Quorvant {

class EntityPropText {
public:
    // The entries of the line style lists.
    static constexpr int Solid = 17190;
    static constexpr int Dashed = 17191;
    static constexpr int Dotted = 17192;
    // The picture file chooser: default extension ".bmp" and the filter of BMP, JPEG, PNG.
    static constexpr int ImageDefaultExt = 17210;
    static constexpr int ImageFilter = 17213;
    // A thickness that is no whole number of 0 or more.
    static constexpr int ThicknessNotWhole = 17460;
    // A picture file that cannot be opened or read, or is too large; "%s" is the file.
    static constexpr int PictureUnreadable = 17461;
    // The font dialog.
    static constexpr int FontCaption = 17462;
    static constexpr int FontFace = 17463;
    static constexpr int FontBold = 17464;
    static constexpr int FontItalic = 17465;
    static constexpr int FontUnderline = 17466;
    static constexpr int FontStrikeout = 17467;
    static constexpr int FontSize = 10544;
    static constexpr int FontColor = 10545;

    static std::string TranslateString(int id);
    // The text of `id` with `name` in place of its "%s".
    static std::string Format(int id, const std::string& name);
    // Shows the text as a warning box.
    static void Warn(const std::string& text);
};

} // namespace Quorvant
