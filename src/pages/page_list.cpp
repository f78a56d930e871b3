/*
 * Plain integer arithmetic on the caller's sub-page and item count; no state is kept here.
 */
#include "pages/page_list.h"

#include "text/text_format.h"

int32_t listLastSubPage(int32_t count) {
    return (count - 1) / linesPerSubPage;
}

int32_t listStepBack(int32_t subPage, int32_t count) {
    if (count < subPage * linesPerSubPage) {
        return subPage - 1 < 0 ? 0 : subPage - 1;
    }
    return subPage;
}

int32_t listItemOnLine(int32_t subPage, int32_t line, int32_t count) {
    const int32_t item = subPage * linesPerSubPage + line;
    return item >= 1 && item <= count ? item : 0;
}

std::string subPageCounter(int32_t subPage, int32_t lastSubPage) {
    return formatText("%d/%d", subPage + 1, lastSubPage + 1);
}
