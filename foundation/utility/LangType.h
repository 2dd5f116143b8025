#pragma once

namespace Quorvant {

// The languages of the user interface. English is the language of the stored texts.
enum LANG_TYPE : int {
    LANG_CHINESE = 0,
    LANG_ENGLISH = 1,
    LANG_TURKISH = 2,
    LANG_SPANISH = 3,
    LANG_UKRAINIAN = 4,
    LANG_POLISH = 5,
    LANG_GERMAN = 6,
    LANG_FRENCH = 7,
    LANG_RUSSIAN = 8,
    LANG_BULGARIAN = 9,
    LANG_KOREAN = 10,
    LANG_DUTCH = 11,
    LANG_CROATIAN = 12,
    LANG_ROMANIAN = 13,
    LANG_PORTUGUESE = 14,
    LANG_JAPANESE = 15,
    LANG_SLOVAK = 16,
    LANG_HUNGARIAN = 17,
    LANG_ITALIAN = 18,
    LANG_VIETNAMESE = 19,
    LANG_TRADITIONAL_CHINESE = 20,
};

constexpr int LANG_COUNT = 21;

// The language's tag (BCP 47), which names its translation source file; null outside the range.
constexpr const char* LangCode(int lang)
{
    constexpr const char* codes[LANG_COUNT] = {"zh-CN", "en", "tr", "es", "uk", "pl", "de", "fr", "ru", "bg", "ko",
        "nl", "hr", "ro", "pt", "ja", "sk", "hu", "it", "vi", "zh-TW"};
    return lang >= 0 && lang < LANG_COUNT ? codes[lang] : nullptr;
}

} // namespace Quorvant
