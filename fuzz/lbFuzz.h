// What every fuzz target shares: wxBase and the registry set up once, the
// input as bytes or as a text, and a check that ends the run with a message
// when an invariant does not hold.
#pragma once

#include "core/app/lbFu.h"

#include <wx/init.h>
#include <wx/string.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

inline void lbFuzzSetUp() {
    static bool done = false;
    if (done)
        return;
    done = true;
    std::setlocale(LC_ALL, "C.UTF-8");
    wxInitialize();
    lbInitRegistry();
}

inline std::string lbFuzzBytes(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The bytes as a text: UTF-8 when they are, Latin-1 otherwise, so that every
// byte sequence gives some text.
inline wxString lbFuzzText(const uint8_t* data, size_t size) {
    const wxString utf8 = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    if (!utf8.empty() || size == 0)
        return utf8;
    return wxString(reinterpret_cast<const char*>(data), wxConvISO8859_1, size);
}

#define LB_FUZZ_CHECK(condition)                                                                             \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: %s does not hold\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
