// printf-style formatting into a text of whatever length the values need, for the display texts
// ("%02d:%02d:%02d", "%1.0f/%1.0f", "DB-%d") and the position texts.
#pragma once

#include <string>

// (mingw's printf is the C99 one, which gnu_printf describes; plain printf there means the
// Microsoft runtime's.)
#if defined(__MINGW32__)
__attribute__((format(gnu_printf, 1, 2)))
#elif defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
std::string
formatText(const char* format, ...);
