// The lists of six lines a sub-page: which item each line shows, the last sub-page, the one step
// back of a list that has shrunk under its sub-page, and the sub-page counter text. The items of
// a list are counted 1 to count; sub-pages are counted from 0.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t linesPerSubPage = 6;

// (count - 1) / 6 with the division truncated toward zero: 0 for an empty list too.
int32_t listLastSubPage(int32_t count);
// subPage - 1 (not below 0) when the list has fewer than subPage * 6 items, else subPage. A
// sub-page that begins exactly at the end of the list is kept, and shown empty.
int32_t listStepBack(int32_t subPage, int32_t count);
// The item shown on line 1 to 6 of the sub-page, or 0 when that line stays empty.
int32_t listItemOnLine(int32_t subPage, int32_t line, int32_t count);
// "%d/%d" of the sub-page and the last sub-page, both counted from 1.
std::string subPageCounter(int32_t subPage, int32_t lastSubPage);
