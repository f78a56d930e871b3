// printf-style formatting into a text of whatever length the values need, for the display texts
// ("%02d:%02d:%02d", "%1.0f/%1.0f", "DB-%d") and the position texts.
#pragma once

#include <string>

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
std::string
formatText(const char* format, ...);
