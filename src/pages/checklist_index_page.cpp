#include "pages/checklist_index_page.h"

#include <cstdint>

#include "checklists/phase_checklists.h"
#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "pages/checklist_page.h"
#include "pages/page_list.h"

namespace {

// A left key on a row with a checklist opens it unticked and shows it from this very frame, over
// what this page has written. A key on an empty row is only consumed; right keys stay pending.
void openStep() {
    if (pendingLineKey < 1 || pendingLineKey > 6) {
        return;
    }
    const int32_t item = listItemOnLine(checklistIndexSubPage, pendingLineKey,
                                        static_cast<int32_t>(checklists.size()));
    pendingLineKey = lineKeyNone;
    if (item == 0) {
        return;
    }
    const int32_t index = item - 1;
    selectedChecklist = index;
    for (ChecklistItem& item : checklists[index]) {
        item.setTicked(false);
    }
    drawChecklist(checklists[index]);
    currentPage = pageChecklist;
}

} // namespace

void drawChecklistsPage() {
    // The page sets no colours: the CHECK LIST key has given every line its default.
    titleLine.text = "CHECKLISTS";
    if (checklists.empty()) {
        return;
    }
    const auto n = static_cast<int32_t>(checklists.size());
    checklistIndexLastSubPage = listLastSubPage(n);
    checklistIndexSubPage = listStepBack(checklistIndexSubPage, n);
    rightLabelLines[1].text = subPageCounter(checklistIndexSubPage, checklistIndexLastSubPage);

    for (int32_t row = 1; row <= linesPerSubPage; ++row) {
        const int32_t item = listItemOnLine(checklistIndexSubPage, row, n);
        if (item != 0 && !checklists[item - 1].empty()) {
            leftDataLines[row].text = checklists[item - 1].front().phaseName();
        }
    }

    openStep();
    scratchpadLine = scratchpadWindow(scratchpadInput, scratchpadWidth);
}
