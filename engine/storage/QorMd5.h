#pragma once
// The digest that names every file of the data tree.
#include <string>
#include <string_view>

class QorKEMString;

// The MD5 digest (RFC 1321) of the bytes of text, as 32 lower-case hexadecimal digits, high
// nibble first, byte 0 first.
std::string md5Hex(std::string_view text);

// The same into an engine string, over the text of an engine string.
void md5Hex(const QorKEMString& text, QorKEMString& out);
