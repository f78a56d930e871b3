// [SECTION] Title and done count
// [SECTION] Rows
// [SECTION] Ticking
#include "pages/checklist_page.h"

#include <utility>

#include "checklists/phase_checklists.h"
#include "display/keyboard.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "pages/page_list.h"
#include "simlink/module_globals.h"

int32_t selectedChecklistItem = 0;

namespace {

// [SECTION] Title and done count ----------------------------------------------------------------

// Every item's check runs here, so a tick whose check no longer holds is gone before the rows are
// drawn.
void drawTitle(std::vector<ChecklistItem>& items) {
    int32_t done = 0;
    for (ChecklistItem& item : items) {
        if (item.isDone()) {
            ++done;
        }
    }
    const bool complete = done == static_cast<int32_t>(items.size());
    titleLine.text = items.front().phaseName() + (complete ? " CL CMPLTE" : " CL");
    titleLine = colourLine(std::move(titleLine), complete ? colourGreen : colourWhite);
}

// [SECTION] Rows --------------------------------------------------------------------------------

void colourRow(int32_t row, int32_t colour) {
    leftDataLines[row] = colourLine(std::move(leftDataLines[row]), colour);
    rightDataLines[row] = colourLine(std::move(rightDataLines[row]), colour);
}

// Green when ticked and holding, amber when holding but not ticked yet; an item whose check fails
// shows its texts in brackets, in magenta.
void drawRow(int32_t row, ChecklistItem& item) {
    leftLabelLines[row].text = item.itemName();
    leftDataLines[row].text = item.itemAction();
    rightDataLines[row].text = item.itemCondition();
    if (item.autoCheck()) {
        colourRow(row, item.isDone() ? colourGreen : colourAmber);
        return;
    }
    leftDataLines[row].text.insert(0, 1, '[');
    rightDataLines[row].text.push_back(']');
    colourRow(row, colourMagenta);
}

// [SECTION] Ticking -----------------------------------------------------------------------------

// A left key ticks the item of its row; there is no unticking by key. The row shows only its
// label for the rest of the frame, and the face is painted again at the next pre-draw.
void tickStep(std::vector<ChecklistItem>& items) {
    if (pendingLineKey < 1 || pendingLineKey > 6) {
        return;
    }
    const int32_t n = static_cast<int32_t>(items.size());
    selectedChecklistItem = checklistScroll * linesPerSubPage + pendingLineKey - 1;
    if (selectedChecklistItem < n) {
        items[selectedChecklistItem].setTicked(true);
        leftDataLines[pendingLineKey].text.clear();
        rightDataLines[pendingLineKey].text.clear();
        backgroundRedrawRequested = true;
    }
    pendingLineKey = lineKeyNone;
}

} // namespace

void drawChecklist(std::vector<ChecklistItem>& items) {
    if (items.empty()) {
        return;
    }
    const int32_t n = static_cast<int32_t>(items.size());
    drawTitle(items);

    // A shorter checklist opened on a later screen is pulled back into range.
    checklistLastScroll = listLastSubPage(n);
    checklistScroll = listStepBack(checklistScroll, n);
    rightLabelLines[1].text = subPageCounter(checklistScroll, checklistLastScroll);

    // Rows past the last item are left as they are.
    for (int32_t row = 1; row <= linesPerSubPage; ++row) {
        const int32_t item = listItemOnLine(checklistScroll, row, n);
        if (item == 0) {
            break;
        }
        drawRow(row, items[item - 1]);
    }

    tickStep(items);
    // The scratchpad stays empty on this page.
}

void drawSelectedChecklist() {
    if (selectedChecklist >= 0 && selectedChecklist < static_cast<int32_t>(checklists.size())) {
        drawChecklist(checklists[selectedChecklist]);
    }
}
