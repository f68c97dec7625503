// UTF-8 as typed text travels: code points to bytes and back, and the byte
// boundaries an edit may cut at.
#pragma once

#include <string>
#include <vector>

namespace Utf8 {

// The code points of a text; bytes that do not form a character are skipped.
std::vector<int> Decode(const std::string& text);
// The bytes of one code point ("" for a value that is not one).
std::string Encode(int codePoint);
// True for the second and later bytes of a character.
inline bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
// The largest cut at or below n (bytes) that does not split a character of text.
int CutAtOrBelow(const std::string& text, int n);

}  // namespace Utf8
