#pragma once

#include <string>
#include <vector>

// Every text of the toolkit is UTF-8; these count, type and compare characters, not bytes.
namespace tk {

// A sequence cut short at the end of the text gives its bytes as they are, one each.
std::vector<char32_t> codePoints(const std::string& utf8);
std::string utf8(char32_t codePoint);
// Removes the last character, however many bytes it takes.
void dropLastCharacter(std::string& utf8);

}  // namespace tk
