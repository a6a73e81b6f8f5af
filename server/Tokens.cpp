/*
 * Makes random hex strings and SHA-256 digests through OpenSSL, and checks and compares strings of
 * that kind. Both producers pass raw bytes through toHex, so their output is lower case and two
 * characters per byte, the form isHex accepts. An OpenSSL failure throws, so no caller gets a
 * partial or empty string for it.
 */
#include "server/Tokens.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace {

std::string toHex(const unsigned char* data, size_t size) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // The high half comes first, so the byte 0x3a becomes "3a".
        hex.push_back(kDigits[data[i] >> 4]);
        hex.push_back(kDigits[data[i] & 0x0f]);
    }
    return hex;
}

}  // namespace

std::string Tokens::randomHex(size_t bytes) {
    std::vector<unsigned char> data(bytes);
    if (RAND_bytes(data.data(), static_cast<int>(data.size())) != 1) {
        throw std::runtime_error("the system's random generator failed");
    }
    return toHex(data.data(), data.size());
}

std::string Tokens::sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return toHex(digest, size);
}

bool Tokens::constantTimeEquals(std::string_view a, std::string_view b) {
    // The lengths of stored hashes are public (always 64); only the contents are compared
    // without an early exit.
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // Bits are only ever added to diff, so one unequal character anywhere keeps it nonzero to
        // the end.
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

bool Tokens::isHex(std::string_view text, size_t length) {
    if (text.size() != length) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}
