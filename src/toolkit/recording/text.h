#pragma once

#include <string>
#include <vector>

// UTF-8 helpers of the recording toolkit: it counts and types characters, not bytes.
namespace tk::recording {

std::vector<char32_t> codePoints(const std::string& utf8);
std::string utf8(char32_t codePoint);
// Removes the last character, however many bytes it takes.
void dropLastCharacter(std::string& utf8);

}  // namespace tk::recording
