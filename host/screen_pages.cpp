/*
 * Tells which page the unit shows from its text elements alone. The name comes from a fixed order
 * of tests: unit off, INIT by two labels, the title table, a single checklist by the end of its
 * title, and last the raw title for a screen that matches none of them. Texts are trimmed as they
 * are looked up, so padding on the screen does not matter.
 */
#include "screen_pages.h"

#include "text_util.h"

namespace {

struct TitledPage {
    const char* title; // the title, or how it begins
    int id;
    const char* name;
};

// Longer titles first where one begins with another ("AUTOPILOT PRESETS", "AUTOPILOT").
const TitledPage titledPages[] = {
    {"DIR TO", 4, "DIR TO"},
    {"F-PLAN", 5, "F-PLAN"},
    {"LOAD FS F-PLN", 6, "LOAD FS F-PLN"},
    {"ROUTE PROGRESS", 9, "ROUTE PROGRESS"},
    {"STBY F-PLN", 10, "STBY F-PLN"},
    {"RADIO NAV", 11, "RADIO NAV"},
    {"COCKPIT NAV", 12, "COCKPIT NAV"},
    {"CHECKLISTS", 13, "CHECKLISTS"},
    {"STATUS", 15, "STATUS"},
    {"AUTOPILOT PRESETS", 17, "AUTOPILOT PRESETS"},
    {"AUTOPILOT", 16, "AUTOPILOT"},
};

std::string elementText(const std::vector<ScreenElement>& elements, const std::string& name) {
    for (const ScreenElement& element : elements) {
        if (element.name == name) {
            return trim(element.text);
        }
    }
    // A missing element reads the same as a blank one, so callers need no separate check.
    return "";
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

bool screenShowsInitPage(const std::vector<ScreenElement>& elements) {
    return elementText(elements, "label L2") == "NAV DATA BASE" &&
           elementText(elements, "label L3") == "FLIGHT PLNS";
}

std::string shownPageName(const std::vector<ScreenElement>& elements, bool unitOn) {
    if (!unitOn) {
        return "off";
    }
    if (screenShowsInitPage(elements)) {
        return "3 INIT";
    }
    const std::string title = elementText(elements, "title");
    for (const TitledPage& page : titledPages) {
        // Searching backwards from position 0 tests only the start of the title, so text behind
        // the known part does not matter.
        if (title.rfind(page.title, 0) == 0) {
            return std::to_string(page.id) + " " + page.name;
        }
    }
    // One checklist: its phase name followed by " CL" or " CL CMPLTE".
    if (endsWith(title, " CL") || endsWith(title, " CL CMPLTE")) {
        // "ENGINE START CL" gives "14 CHECKLIST ENGINE START".
        return "14 CHECKLIST " + title.substr(0, title.find(" CL"));
    }
    return title.empty() ? "? (empty screen)" : "? " + title;
}
