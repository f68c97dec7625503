/*
 * Copies the text byte by byte and adds three UTF-8 bytes after each "<", so "a<b" grows from 3
 * bytes to 6.
 */
#include "screens/PlainText.h"

str PlainText(const str& text)
{
    std::string out;
    for (char c : std::string(text.c_str())) {
        out += c;
        if (c == '<') out += "\xE2\x81\xA0";  // U+2060 word joiner
    }
    return str(out.c_str());
}
