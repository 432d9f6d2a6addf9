#pragma once
#include <string>

namespace kv::quill::game {

// How level numbers are written in file names (four digits) and analytics ids and keys (five digits).
class LevelNumberFormat {
public:
    LevelNumberFormat() = delete;

    // At least minDigits digits, zero-padded; longer numbers in full; a negative number is "-" and then
    // its padded magnitude (-7 in four digits is "-0007").
    static std::string Padded(int number, int minDigits);
    static std::string FourDigits(int number) { return Padded(number, 4); }
    static std::string FiveDigits(int number) { return Padded(number, 5); }
};

}  // namespace kv::quill::game
