// SHA-256 of a byte string, as lowercase hex digits (the form sha256sum prints).
#ifndef TOOLS_HANDSHAKE_SHA256_H
#define TOOLS_HANDSHAKE_SHA256_H

#include <string>

std::string Sha256Hex(const std::string& bytes);

#endif
