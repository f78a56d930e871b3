// The lists of six lines a sub-page: the item on each line, the last sub-page, the one step back
// and the counter text.
#include <gtest/gtest.h>

#include "pages/page_list.h"

namespace {

TEST(PageList, LastSubPage) {
    struct Case {
        int32_t count;
        int32_t last;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{6, 0}, Case{7, 1}, Case{12, 1}, Case{13, 2},
                          Case{100, 16}}) {
        EXPECT_EQ(listLastSubPage(c.count), c.last) << c.count;
    }
}

TEST(PageList, ItemOnLine) {
    struct Case {
        int32_t subPage, line, count, item;
    };
    for (const Case& c :
         {Case{0, 1, 3, 1}, Case{0, 3, 3, 3}, Case{0, 4, 3, 0}, Case{1, 1, 7, 7}, Case{1, 2, 7, 0},
          Case{2, 6, 18, 18}, Case{0, 1, 0, 0}, Case{-1, 6, 10, 0}}) {
        EXPECT_EQ(listItemOnLine(c.subPage, c.line, c.count), c.item)
            << c.subPage << " " << c.line << " " << c.count;
    }
}

TEST(PageList, OneStepBackOnlyWhenTheListEndsBeforeTheSubPage) {
    struct Case {
        int32_t subPage, count, after;
    };
    // A sub-page that begins exactly at the end of the list is kept (shown empty); a list that
    // shrank by more than a sub-page goes back one step per frame.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 6, 1}, Case{1, 5, 0}, Case{1, 7, 1}, Case{3, 2, 2},
                          Case{2, 12, 2}}) {
        EXPECT_EQ(listStepBack(c.subPage, c.count), c.after) << c.subPage << " " << c.count;
    }
}

TEST(PageList, CounterCountsFromOne) {
    EXPECT_EQ(subPageCounter(0, 0), "1/1");
    EXPECT_EQ(subPageCounter(2, 16), "3/17");
}

} // namespace
