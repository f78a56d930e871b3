#include "text/text_format.h"

#include <cstdarg>
#include <cstdio>

std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Display texts are short: one pass into a buffer on the stack, a second only for a longer one.
    char small[128];
    const int length = std::vsnprintf(small, sizeof(small), format, args);
    std::string text;
    if (length > 0 && static_cast<size_t>(length) < sizeof(small)) {
        text.assign(small, static_cast<size_t>(length));
    } else if (length > 0) {
        text.resize(static_cast<size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, copy);
    }
    va_end(copy);
    va_end(args);
    return text;
}
