/*
 * Hashes text in one pass with nettle and spells the digest in hexadecimal, for standard and
 * engine strings alike.
 */
#include "engine/storage/QorMd5.h"

#include "engine/core/QorKEMString.h"

#include <nettle/md5.h>

#include <cstdint>

std::string md5Hex(std::string_view text) {
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&context, sizeof digest, digest);

    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * MD5_DIGEST_SIZE);
    for (uint8_t byte : digest) {
        // The byte 0xA7 gives "a" from its high four bits, then "7" from its low four.
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 15]);
    }
    return out;
}

void md5Hex(const QorKEMString& text, QorKEMString& out) {
    // The digits contain no zero byte, so c_str() carries all 32.
    out.setText(md5Hex(std::string_view(text.getCStr(), text.getByteLength())).c_str());
}
